/*
 * Reads packed bytes into named assets and writes such bytes back. Loading checks the whole
 * container and copies each entry's bytes undecoded; loadAsset later picks a decoder by the
 * entry's kind and keeps the result in the entry. Kinds that are not built in go through a table
 * shared by all bundles and guarded by a mutex, while a bundle's own entries have no lock.
 * BundleWriter emits the fields in the order loadFromMemory reads them, so the two must change
 * together.
 */
#include "platform/bundle/AssetBundle.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/bundle/AssetBundleManifest.h"
#include "platform/bundle/ByteReader.h"
#include "platform/bundle/PngTexture.h"
#include "platform/core/FileIo.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

using bundle_detail::ByteReader;

// A bundle names each entry once; more entries than bytes left is a sure sign of garbage.
constexpr std::uint32_t kMaxEntries = 1u << 20;

std::map<std::string, AssetBundle::Decoder>& decoders() {
    static std::map<std::string, AssetBundle::Decoder> d;
    return d;
}
std::mutex& decodersLock() {
    static std::mutex m;
    return m;
}

// Returns a copy, so the lock is released before the decoder runs and a decoder may itself call
// registerKind. An unknown kind gives an empty function, which loadAsset tests as false.
AssetBundle::Decoder decoderFor(const std::string& kind) {
    std::lock_guard lock(decodersLock());
    auto it = decoders().find(kind);
    return it == decoders().end() ? AssetBundle::Decoder{} : it->second;
}

}  // namespace

// A later registration replaces an earlier one. loadAsset compares the built-in kinds first, so a
// decoder registered under one of those names is not reached.
void AssetBundle::registerKind(const std::string& kind, Decoder decoder) {
    std::lock_guard lock(decodersLock());
    decoders()[kind] = std::move(decoder);
}

std::unique_ptr<AssetBundle> AssetBundle::loadFromMemory(std::string_view bytes, const std::string& source) {
    ByteReader in(bytes);
    std::string magic;
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!in.bytes(4, magic) || magic != kBundleMagic) {
        log::errorf("Bundle {} is not a bundle (no GYBN header); not loaded", source);
        return nullptr;
    }
    // A failed read leaves version at 0, so a file ending here is logged as version 0.
    if (!in.u32(version) || version != kBundleVersion) {
        log::errorf("Bundle {} has unsupported version {}; not loaded", source, version);
        return nullptr;
    }
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_source = source;
    if (!in.u32(count) || count > kMaxEntries || !in.str(bundle->m_main)) {
        log::errorf("Bundle {} has a damaged header; not loaded", source);
        return nullptr;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        Entry e;
        std::uint32_t size = 0;
        // The size is compared with the bytes left before anything is copied: a size of 1000 with
        // 10 bytes left fails without allocating 1000.
        if (!in.str(name) || !in.str(e.kind) || !in.u32(size) || !in.bytes(size, e.bytes)) {
            log::errorf("Bundle {} is truncated at entry {} of {}; not loaded", source, i, count);
            return nullptr;
        }
        // emplace keeps the first entry of a name, so without this check the second would vanish
        // unnoticed.
        if (!bundle->m_entries.emplace(std::move(name), std::move(e)).second) {
            log::errorf("Bundle {} names an asset twice (entry {}); not loaded", source, i);
            return nullptr;
        }
    }
    if (in.remaining() != 0) log::warnf("Bundle {} has {} trailing bytes; ignored", source, in.remaining());
    if (!bundle->m_main.empty() && !bundle->contains(bundle->m_main)) {
        log::warnf("Bundle {} names a main asset '{}' it does not hold", source, bundle->m_main);
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::loadFromFile(const std::string& path) {
    const FileIo::Read file = FileIo::readWhole(path);
    if (!file.bytes) {
        log::errorf("Bundle file {} cannot be read ({}); not loaded", path, file.error);
        return nullptr;
    }
    return loadFromMemory(*file.bytes, path);
}

std::shared_ptr<Asset> AssetBundle::loadAsset(const std::string& name) {
    // unload(false) leaves the entries with empty bytes; without this check an undecoded text
    // asset would come back as empty text.
    if (m_unloaded) {
        log::errorf("Bundle {} was unloaded; asset '{}' not available", m_source, name);
        return nullptr;
    }
    auto it = m_entries.find(name);
    if (it == m_entries.end()) {
        log::warnf("Bundle {} holds no asset '{}'", m_source, name);
        return nullptr;
    }
    Entry& e = it->second;
    if (e.loaded) return e.loaded;
    std::shared_ptr<Asset> made;
    if (e.kind == "text") {
        made = std::make_shared<TextAsset>(e.bytes);
    } else if (e.kind == "resource") {
        made = Resources::load(e.bytes);
    } else if (e.kind == "manifest") {
        made = AssetBundleManifest::parse(e.bytes);
    } else if (e.kind == "png") {
        made = PngTexture::decode(e.bytes, m_source + ":" + name);
    } else if (auto decode = decoderFor(e.kind)) {
        // A std::exception leaves made null and falls into the check below; anything else thrown
        // reaches the caller.
        try {
            made = decode(e.bytes);
        } catch (const std::exception& ex) {
            log::errorf("Bundle {}: decoding '{}' ({}) failed: {}", m_source, name, e.kind, ex.what());
        }
    } else {
        log::errorf("Bundle {}: asset '{}' has unknown kind '{}'", m_source, name, e.kind);
        return nullptr;
    }
    if (!made) {
        log::errorf("Bundle {}: asset '{}' ({}) could not be made", m_source, name, e.kind);
        return nullptr;
    }
    // A resource was loaded by its own path, so it is not renamed after its entry here.
    if (e.kind != "resource") made->setAssetPath(name);
    // Stored only on success, so a failed asset is tried again at the next request.
    e.loaded = made;
    return made;
}

std::shared_ptr<Asset> AssetBundle::mainAsset() {
    if (m_main.empty()) return nullptr;
    return loadAsset(m_main);
}

std::vector<std::string> AssetBundle::allAssetNames() const {
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (const auto& [name, _] : m_entries) out.push_back(name);
    return out;
}

// With allObjects false the entries stay without their bytes: contains and allAssetNames still
// answer while loadAsset refuses. With true the names go too.
void AssetBundle::unload(bool allObjects) {
    for (auto& [_, e] : m_entries) {
        // The swap frees the buffer, whereas clear() would usually keep its capacity.
        std::string().swap(e.bytes);
        if (allObjects) e.loaded.reset();
    }
    if (allObjects) m_entries.clear();
    m_unloaded = true;
}

// A repeated name replaces the item in place, because loadFromMemory refuses a bundle that names
// an asset twice.
void BundleWriter::add(const std::string& name, const std::string& kind, std::string bytes) {
    for (Item& item : m_items)
        if (item.name == name) {
            item.kind = kind;
            item.bytes = std::move(bytes);
            return;
        }
    m_items.push_back(Item{name, kind, std::move(bytes)});
}

// With no items and no main name this gives 16 bytes: magic, version, count 0 and name length 0.
std::string BundleWriter::serialize() const {
    std::string out(kBundleMagic);
    bundle_detail::putU32(out, kBundleVersion);
    bundle_detail::putU32(out, static_cast<std::uint32_t>(m_items.size()));
    bundle_detail::putStr(out, m_main);
    for (const Item& item : m_items) {
        bundle_detail::putStr(out, item.name);
        bundle_detail::putStr(out, item.kind);
        bundle_detail::putStr(out, item.bytes);
    }
    return out;
}

bool BundleWriter::writeFile(const std::string& path) const {
    std::error_code ec;
    if (const auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    // Build output, made again by running the tool: no sync per file.
    if (const std::string error = FileIo::writeAtomic(path, serialize(), false); !error.empty()) {
        log::errorf("Cannot write bundle {} ({}); any earlier file is kept", path, error);
        return false;
    }
    return true;
}

}  // namespace platform
