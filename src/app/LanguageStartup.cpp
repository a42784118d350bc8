// The language of the texts: the one the command line names, else the system locale's.
#include "app/Startup.h"
#include "frame/Texts.h"

namespace gyro::app {
namespace {

const StartupRegistrar hook{"language", [](const AppOptions& o, platform::World&) {
                                Texts::Instance().setLanguage(o.language.empty() ? Texts::systemLanguage() : o.language);
                            }};

}  // namespace
}  // namespace gyro::app
