/*
 * Enciphers texts and writes them to files on background threads. The calling thread checks the
 * name and queues a job that owns its strings; a worker enciphers the text and replaces the file.
 * Failures end in the log, because the caller has already gone on.
 */
#include "util/FileOperate.h"

#include <filesystem>
#include <functional>

#include "platform/core/FileIo.h"
#include "platform/core/WorkerPool.h"
#include "platform/log/Log.h"
#include "util/EncryptionAlgorithm.h"

namespace Util {
namespace {

// Two threads write; writes to one file keep their order, so the last call always wins.
platform::WorkerPool& writers() {
    static platform::WorkerPool pool(2);
    return pool;
}

// Both kinds of separator are refused, so the name stays inside the folder: "a/b" fails, "a..b"
// passes.
bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

void writeNow(const std::string& path, const std::string& name, const std::string& str) {
    const std::string target = path + "//" + name;
    try {
        // Enciphering comes first, so a missing key throws before the target is touched.
        const std::string line = EncryptionAlgorithm::myEncrypt(str) + '\n';
        if (const std::string error = platform::FileIo::writeAtomic(target, line); !error.empty())
            throw std::runtime_error(error);
    } catch (const std::exception& e) {
        platform::log::errorf("WriteFileByLine {} failed, the file is left as it was: {}", target, e.what());
    }
}

}  // namespace

void FileOperate::WriteFileByLine(std::string path, std::string name, std::string str) {
    if (!plainFileName(name)) {
        platform::log::errorf("WriteFileByLine refused the file name \"{}\": not a plain file name", name);
        return;
    }
    // Built before the captures below move path and name away.
    std::string target = path + "//" + name;
    writers().post([path = std::move(path), name = std::move(name), str = std::move(str)] { writeNow(path, name, str); },
                   std::move(target));
}

void FileOperate::WaitForWrites() { writers().waitIdle(); }

}  // namespace Util
