#include "util/FileOperate.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/FileIo.h"
#include "platform/log/Log.h"
#include "util/EncryptionAlgorithm.h"

namespace Util {
namespace {

// Owns the writer threads so that none is cut off at process exit; finished ones are joined
// when the next write starts, so a long session does not pile them up.
class Writers {
public:
    ~Writers() { waitAll(); }

    void start(std::function<void()> job) {
        std::list<Writer> finished;
        {
            std::lock_guard lock(m_lock);
            for (auto it = m_threads.begin(); it != m_threads.end();) {
                auto next = std::next(it);
                if (it->done->load()) finished.splice(finished.end(), m_threads, it);
                it = next;
            }
            auto done = std::make_shared<std::atomic<bool>>(false);
            m_threads.push_back(Writer{std::thread([job = std::move(job), done] {
                                           job();
                                           done->store(true);
                                       }),
                                       done});
        }
        for (auto& w : finished) w.thread.join();
    }
    void waitAll() {
        std::list<Writer> threads;
        {
            std::lock_guard lock(m_lock);
            threads.swap(m_threads);
        }
        for (auto& w : threads)
            if (w.thread.joinable()) w.thread.join();
    }

private:
    struct Writer {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_lock;
    std::list<Writer> m_threads;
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
        const std::string line = EncryptionAlgorithm::myEncrypt(str) + '\n';
        if (const std::string error = platform::FileIo::writeAtomic(target, line); !error.empty()) throw std::runtime_error(error);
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
