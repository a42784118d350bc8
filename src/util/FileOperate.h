#pragma once
// Background writer of enciphered one-line files.

#include <string>

namespace Util {

class FileOperate {
public:
    // Returns at once; a background writer (two threads for all files, calls on one file in
    // the order they were made) writes folder + "//" + name holding one line with
    // myEncrypt(text). The text goes to a temporary file first and replaces the target only
    // when complete, so a failed write (no key, full disk) leaves any earlier file intact and
    // ends with a logged error. A name that is not a plain file name is refused and logged.
    static void WriteFileByLine(std::string path, std::string name, std::string str);

    // Blocks until every write started so far has finished (shutdown, tests).
    static void WaitForWrites();
};

}  // namespace Util
