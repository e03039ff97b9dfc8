/*
 * Assembles the player's animator controller and returns it together with the abilities it runs.
 * The abilities raise and lower parameters, and the transitions read them to choose the next
 * state. An ability listed under two states is one shared object, so tuning it here affects both.
 */
#include "game/player/player_animation.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "game/player/character_state.h"
#include "game/player/transition_parameter.h"

namespace ravo_games {

namespace {

engine::AnimatorCondition Is(TransitionParameter p, bool value = true) { return {ToName(p), value}; }

void Stand(engine::AnimatorController& c, const char* state, std::initializer_list<std::shared_ptr<StateData>> list) {
  auto behaviour = std::make_shared<CharacterState>();
  behaviour->ListAbilityData.assign(list.begin(), list.end());
  c.AddBehaviour(state, behaviour);
}

}  // namespace

PlayerAnimation MakePlayerAnimation() {
  PlayerAnimation a;
  a.idle = std::make_shared<Idle>();
  a.move = std::make_shared<Move>();
  a.move->Speed = kWalkSpeed;
  // Full speed from the first frame: the stick itself is the throttle, and a
  // flat curve keeps the walk the same length at any frame rate.
  a.move->SpeedGraph = SpeedCurve::Constant(1.0f);
  a.move->BlockDistance = kBlockDistance;
  a.rotate = std::make_shared<Rotate>();
  a.rotate->SpeedGraph = SpeedCurve::Constant(1.0f);
  a.rotateDetector = std::make_shared<RotateDetector>();
  a.climbStairs = std::make_shared<ClimbStairs>();

  using P = TransitionParameter;
  a.controller = std::make_shared<engine::AnimatorController>("Player");
  auto& c = *a.controller;
  for (P p : {P::Move, P::Jump, P::Rotate, P::ClimbStair}) c.AddParameter(ToName(p));
  c.AddState("Idle", 1.0f, true);
  c.AddState("Move", 1.0f, true);
  c.AddState("Rotate", 1.0f, true);
  c.AddState("MoveRotate", 1.0f, true);
  c.AddState("ClimbStair", 1.0f, true);

  Stand(c, "Idle", {a.idle});
  Stand(c, "Move", {a.move, a.rotateDetector});
  Stand(c, "Rotate", {a.rotate});
  Stand(c, "MoveRotate", {a.move, a.rotate});
  // Idle is here to raise Move and Rotate again from the body's flags: leaving a walking state
  // lowers Move, and without this the climb would fall back to Idle with the stick still held.
  Stand(c, "ClimbStair", {a.climbStairs, a.idle});

  // Checked in order: the first whose conditions hold fires.
  c.AddTransition("Idle", "MoveRotate", {Is(P::Move), Is(P::Rotate)});
  // These stand after the pair above: with both parameters set, either would match first and drop
  // the other motion.
  c.AddTransition("Idle", "Move", {Is(P::Move)});
  c.AddTransition("Idle", "Rotate", {Is(P::Rotate)});
  // Listed first among Move's exits, so a stair request wins over a turn or a stop in the same
  // frame.
  c.AddTransition("Move", "ClimbStair", {Is(P::ClimbStair)});
  c.AddTransition("Move", "MoveRotate", {Is(P::Rotate)});
  c.AddTransition("Move", "Idle", {Is(P::Move, false)});
  c.AddTransition("Rotate", "MoveRotate", {Is(P::Move)});
  c.AddTransition("MoveRotate", "ClimbStair", {Is(P::ClimbStair)});
  c.AddTransition("MoveRotate", "Rotate", {Is(P::Move, false)});
  // Each way out waits for ClimbStair to be false, which the ability sets after its lift; the last
  // row catches a body that wants neither motion.
  c.AddTransition("ClimbStair", "MoveRotate", {Is(P::ClimbStair, false), Is(P::Move), Is(P::Rotate)});
  c.AddTransition("ClimbStair", "Move", {Is(P::ClimbStair, false), Is(P::Move)});
  c.AddTransition("ClimbStair", "Rotate", {Is(P::ClimbStair, false), Is(P::Rotate)});
  c.AddTransition("ClimbStair", "Idle", {Is(P::ClimbStair, false)});
  return a;
}

}  // namespace ravo_games
