#include "util/FileOperate.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "platform/log/Log.h"
#include "util/EncryptionAlgorithm.h"

namespace Util {
namespace {

// Owns the writer threads so that none is cut off at process exit.
class Writers {
public:
    ~Writers() { waitAll(); }

    void start(std::function<void()> job) {
        std::lock_guard lock(m_lock);
        m_threads.emplace_back(std::move(job));
    }
    void waitAll() {
        std::list<std::thread> threads;
        {
            std::lock_guard lock(m_lock);
            threads.swap(m_threads);
        }
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }

private:
    std::mutex m_lock;
    std::list<std::thread> m_threads;
};

Writers& writers() {
    static Writers w;
    return w;
}

bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

void writeNow(const std::string& path, const std::string& name, const std::string& str) {
    const std::string target = path + "//" + name;
    try {
        const std::string line = EncryptionAlgorithm::myEncrypt(str);
        const std::string temp = target + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot create " + temp);
            out << line << '\n';
            out.close();
            if (!out) throw std::runtime_error("cannot write " + temp);
        }
        std::error_code ec;
        std::filesystem::rename(temp, target, ec);
        if (ec) {
            std::filesystem::remove(temp, ec);
            throw std::runtime_error("cannot replace " + target);
        }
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
    writers().start([path = std::move(path), name = std::move(name), str = std::move(str)] { writeNow(path, name, str); });
}

void FileOperate::WaitForWrites() { writers().waitAll(); }

}  // namespace Util
