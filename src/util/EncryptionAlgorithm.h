#pragma once
// Text cipher (AES-256-ECB, PKCS#7, Base64) and the upper-case MD5 signature of request texts.
//
// The 32-character AES key text is a setting, never built in: the environment variable
// GYRO_AES_KEY, else the member "aesKey" of <data dir>/framework.json. Without a usable key,
// myEncrypt and myDecrypt throw CipherError (and log why); UserMd5 needs no key.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Util {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EncryptionAlgorithm {
public:
    static std::string UserMd5(std::string_view text);
    static std::string myEncrypt(std::string_view text);
    // Throws CipherError for text that is not Base64, not whole blocks or badly padded.
    static std::string myDecrypt(std::string_view text);

    // Replaces the configured key for this process (tests, tools); nullopt goes back to the
    // settings on the next use.
    static void SetKey(std::optional<std::string> key);
};

}  // namespace Util
