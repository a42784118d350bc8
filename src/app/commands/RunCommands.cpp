// Driver commands of the run state: {"cmd":"state"} answers GameManager's fields.
#include "app/Driver.h"
#include "run/GameManager.h"
#include "run/MainView.h"

namespace gyro::app {
namespace {

// Writes each token as a bare three-element array in the fixed order tunId, rtoVal, rtoInd, so a
// reader must index by position: values 3, 90 and 1 come out as [3,90,1]. List order is kept, and
// an empty list gives [] because the result starts as an array.
Json tokens(const std::vector<MissionData>& list) {
    Json out = Json::array();
    for (const MissionData& t : list) out.push_back(Json::array({t.tunId, t.rtoVal, t.rtoInd}));
    return out;
}

// Takes no arguments and advances no frame, so the answer shows the fields as the last command or
// frame left them. The JSON names match the C++ members; renaming one here changes what scripts
// have to read.
const CommandRegistrar stateCmd{"state", [](Driver&, const Json&) -> Json {
                                    const GameManager& gm = GameManager::Instance();
                                    // Only whether m_MainView is set is reported, as true or
                                    // false, not the view itself.
                                    return Json{{"value", Json{
                                                              {"m_MainView", static_cast<bool>(gm.m_MainView)},
                                                              {"m_isGameStart", gm.m_isGameStart},
                                                              {"m_isGameReStart", gm.m_isGameReStart},
                                                              {"m_gameTp", gm.m_gameTp},
                                                              {"m_gamePoints", gm.m_gamePoints},
                                                              {"m_gamesavePoints", gm.m_gamesavePoints},
                                                              {"m_gameScore", gm.m_gameScore},
                                                              {"m_missionInd", gm.m_missionInd},
                                                              {"m_passMissionInd", gm.m_passMissionInd},
                                                              {"m_missionDatas", tokens(gm.m_missionDatas)},
                                                              {"m_relDatas", tokens(gm.m_relDatas)},
                                                              {"m_isWudi", gm.m_isWudi},
                                                          }}};
                                }};

}  // namespace
}  // namespace gyro::app
