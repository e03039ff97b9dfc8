#pragma once
// Where an in-app review prompt would live; it has no behaviour.

#include "engine/core/component.h"

class InAppReview : public engine::Component {};
