/*
 * Turns the operator's optional settings into readable lines of text, one for each setting that
 * holds a value. The checks follow the order in which the fields are declared, and that order is
 * also the order of the output. A setting of zero or false still gets a line, because each test
 * asks whether the optional holds a value, not what the value is.
 */
#include "ads/controller/operator_settings.h"

namespace AC {

namespace {

// Only exactly 1 takes the singular: 1 gives "1 interstitial", while 3 gives "3 interstitials".
std::string Count(std::int32_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string> DescribeOperatorSettings(const OperatorSettings& s) {
  std::vector<std::string> lines;
  if (s.InterstitialMinSeconds)
    lines.push_back("InterstitialMinSeconds: at most one interstitial every " +
                    std::to_string(*s.InterstitialMinSeconds) + " s");
  if (s.InterstitialsPerRun)
    lines.push_back("InterstitialsPerRun: " +
                    (*s.InterstitialsPerRun == 0
                         ? std::string("no interstitials at all")
                         : "at most " + Count(*s.InterstitialsPerRun, "interstitial", "interstitials") +
                               " from the game's start to its exit"));
  // Level 0 rules nothing out, so it is worded as a permission; 5 gives "no interstitial before
  // level 5".
  if (s.InterstitialFromLevel)
    lines.push_back("InterstitialFromLevel: " +
                    (*s.InterstitialFromLevel == 0
                         ? std::string("interstitials from the first level on")
                         : "no interstitial before level " + std::to_string(*s.InterstitialFromLevel)));
  // The prefix must be a std::string, since the conditional yields a character pointer and two
  // pointers cannot be joined with +.
  if (s.ContinueByReward)
    lines.push_back(std::string("ContinueByReward: ") +
                    (*s.ContinueByReward ? "the game-over panel offers \"Watch a video to continue\" when a rewarded "
                                           "video is ready"
                                         : "no rewarded continue"));
  if (s.HintByReward)
    lines.push_back(std::string("HintByReward: ") +
                    (*s.HintByReward ? "a hint is offered for a rewarded video" : "no hints for a rewarded video"));
  if (s.ConsentPrompt)
    lines.push_back(std::string("ConsentPrompt: ") +
                    (*s.ConsentPrompt ? "a new install is asked whether adverts may be personalised before its "
                                        "first advert"
                                      : "no consent screen"));
  return lines;
}

}  // namespace AC
