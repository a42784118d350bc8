// {"cmd":"run","tp":N}: starts a run as the menu's start button (0) or a challenge cell does.

#include "app/Driver.h"
#include "run/GameManager.h"

namespace gyro::app {
namespace {

const CommandRegistrar runCmd{"run", [](Driver&, const Json& req) -> Json {
                                  if (!req.contains("tp") || !req["tp"].is_number_integer())
                                      throw CommandError("run needs a whole number \"tp\" (0 endless, 1-50 challenge)");
                                  const long long tp = req["tp"].get<long long>();
                                  if (tp < 0 || tp > 50) throw CommandError("tp must be 0 (endless) or a challenge 1-50");
                                  GameManager::Instance().initGame(static_cast<std::int32_t>(tp));
                                  return Json{{"value", tp}};
                              }};

}  // namespace
}  // namespace gyro::app
