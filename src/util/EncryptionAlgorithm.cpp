/*
 * Turns text into Base64 AES cipher text and back, and makes upper-case hex MD5 digests. Both
 * cipher directions fetch the key first, then share one routine over OpenSSL's EVP interface; the
 * Base64 step comes from GZipUtil. The key override is state shared between threads, so it is read
 * and replaced under a mutex.
 */
#include "util/EncryptionAlgorithm.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "platform/core/FrameworkSettings.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "util/GZipUtil.h"

namespace Util {
namespace {

constexpr std::size_t kKeyBytes = 32;

// Function-local statics are built on first use, so a call made during static initialisation still
// finds the lock ready.
std::mutex& keyLock() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& keyOverride() {
    static std::optional<std::string> key;
    return key;
}

std::string settingsFile() { return platform::Paths::dataDir() + "/framework.json"; }

std::optional<std::string> configuredKey() {
    std::string key = platform::FrameworkSettings::get("aesKey");
    if (key.empty()) return std::nullopt;
    return key;
}

// The override wins over the setting. It is copied under the lock, so a SetKey on another thread
// cannot change the key while it is in use.
std::string requireKey() {
    std::optional<std::string> key;
    {
        std::lock_guard lock(keyLock());
        key = keyOverride();
    }
    if (!key) key = configuredKey();
    if (!key) {
        const std::string why = "AES key is not set (GYRO_AES_KEY or \"aesKey\" in " + settingsFile() + ")";
        platform::log::error(why);
        throw CipherError(why);
    }
    // Bytes count, not characters: 32 characters of which one takes two bytes in UTF-8 make 33 and
    // are refused.
    if (key->size() != kKeyBytes) {
        const std::string why = "AES key must be 32 bytes of UTF-8 text, the setting has " + std::to_string(key->size());
        platform::log::error(why);
        throw CipherError(why);
    }
    return *key;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::vector<unsigned char> aes(const std::string& key, const unsigned char* in, std::size_t size, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CipherError("cannot create a cipher context");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // ECB mode takes no IV, hence the last null pointer.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        throw CipherError("AES init failed");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::vector<unsigned char> out(size + 16);
    int len1 = 0;
    int len2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len1, in, static_cast<int>(size)) != 1)
        throw CipherError(encrypt ? "AES encryption failed" : "AES decryption failed");
    // Final writes behind the len1 bytes already there. When decrypting it releases the held-back
    // last block and checks its padding, so a wrong key usually shows up here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len1, &len2) != 1)
        throw CipherError(encrypt ? "AES encryption failed" : "cipher text is not whole blocks or badly padded");
    out.resize(static_cast<std::size_t>(len1) + static_cast<std::size_t>(len2));
    return out;
}

}  // namespace

std::string EncryptionAlgorithm::UserMd5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1) throw CipherError("MD5 failed");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, so the byte 0x3F becomes "3F".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string EncryptionAlgorithm::myEncrypt(std::string_view text) {
    const std::string key = requireKey();
    const auto out = aes(key, reinterpret_cast<const unsigned char*>(text.data()), text.size(), true);
    return GZipUtil::ToBase64(out.data(), out.size());
}

std::string EncryptionAlgorithm::myDecrypt(std::string_view text) {
    const std::string key = requireKey();
    GZipUtil::Bytes raw;
    try {
        raw = GZipUtil::FromBase64(text);
    } catch (const GZipError& e) {
        // Callers then need to catch one exception type for bad cipher text.
        throw CipherError(e.what());
    }
    // Even an empty text enciphers to one full block of padding, so empty input is never valid
    // cipher text.
    if (raw.empty() || raw.size() % 16 != 0) throw CipherError("cipher text is not a whole number of AES blocks");
    const auto out = aes(key, raw.data(), raw.size(), false);
    return std::string(out.begin(), out.end());
}

void EncryptionAlgorithm::SetKey(std::optional<std::string> key) {
    std::lock_guard lock(keyLock());
    keyOverride() = std::move(key);
}

}  // namespace Util
