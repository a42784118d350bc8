/*
 * Turns console logging on, then passes on the arguments without the program name.
 */
#include <string>
#include <vector>

#include "BundleTool.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    platform::log::setConsole(true);
    return gyro::tools::runBundleTool(std::vector<std::string>(argv + 1, argv + argc));
}
