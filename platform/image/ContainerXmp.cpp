/*
 * Decodes an XMP packet with exiv2 once, then answers questions about it and writes edited copies
 * from that one decoded, unchanging result. Directory entries arrive as flat keys, so reading and
 * editing both turn each key into an item number and a remaining path before acting on it. An edit
 * builds a second set of entries, leaving out, renumbering or rewriting as it goes, and encodes
 * that. Packets exiv2 cannot decode leave a null pointer, which each query checks first.
 */
#include "platform/image/ContainerXmp.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>

namespace ld::ContainerXmp {
namespace {

constexpr char kContainerNamespace[] = "http://ns.google.com/photos/1.0/container/";

// Runs the parser's setup before the first decode. Threads arriving together wait here until it
// has finished. The log level is global to exiv2, so muting it affects its other users in the
// process too.
void quietExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

std::shared_ptr<const Exiv2::XmpData> decoded(const QByteArray& packet) {
    quietExiv2();
    auto xmp = std::make_shared<Exiv2::XmpData>();
    try {
        if (packet.isEmpty() || Exiv2::XmpParser::decode(*xmp, packet.toStdString()) != 0)
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return xmp;
}

// The prefix exiv2 gives a namespace (the packet's own, unless another took it first).
std::string prefixOf(const char* ns) {
    try {
        return Exiv2::XmpProperties::prefix(ns);
    } catch (const std::exception&) {
        return {};
    }
}

// An empty prefix means the namespace is not registered, so it matches nothing.
bool inNamespace(const Exiv2::Xmpdatum& datum, const std::string& prefix) {
    return !prefix.empty() && datum.groupName() == prefix;
}

// A key under the directory: "Xmp.<prefix>.Directory[n]..." read as n and the rest.
struct DirectoryKey {
    int item = 0;     // 0: the directory itself, or no key of it
    std::string rest; // after "[n]"
    // The field the rest ends in ("Length" of ".../Item:Length"); empty for the structures.
    std::string field() const {
        const size_t slash = rest.rfind('/');
        const size_t colon = rest.rfind(':');
        return slash == std::string::npos || colon == std::string::npos || colon < slash
                   ? std::string()
                   : rest.substr(colon + 1);
    }
};

std::string directoryKey() {
    const std::string prefix = prefixOf(kContainerNamespace);
    return prefix.empty() ? std::string() : "Xmp." + prefix + ".Directory";
}

// With the directory "Xmp.C.Directory", the key "Xmp.C.Directory[2]/C:Item/I:Length" gives item 2
// and the rest "/C:Item/I:Length", whose field is "Length". The bracket must follow at once, so a
// longer name such as "DirectoryX" is not taken for an item.
DirectoryKey directoryKeyOf(const std::string& key, const std::string& directory) {
    DirectoryKey found;
    if (directory.empty() || key.size() <= directory.size() ||
        key.compare(0, directory.size(), directory) != 0 || key[directory.size()] != '[')
        return found;
    const size_t close = key.find(']', directory.size());
    if (close == std::string::npos)
        return found;
    // stoi throws on text that is no number or does not fit an int; such a key then counts as
    // outside the directory.
    try {
        found.item = std::stoi(key.substr(directory.size() + 1, close - directory.size() - 1));
    } catch (const std::exception&) {
        return DirectoryKey{};
    }
    found.rest = key.substr(close + 1);
    return found;
}

// Surrounding blanks are accepted, so " 120 " gives 120; "-5", "12a" and empty text give nothing.
std::optional<qint64> number(const std::string& text) {
    bool ok = false;
    const qint64 value = QString::fromStdString(text).trimmed().toLongLong(&ok);
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

Packet::Packet(const QByteArray& packet) : xmp_(decoded(packet)) {}

std::vector<Item> Packet::items() const {
    std::vector<Item> found;
    if (!xmp_)
        return found;
    const std::string directory = directoryKey();
    for (const Exiv2::Xmpdatum& datum : *xmp_) {
        const DirectoryKey key = directoryKeyOf(datum.key(), directory);
        if (key.item <= 0)
            continue;
        // Items count from 1 and the vector from 0. Growing to the number seen lets entries come
        // in any order; a number that is skipped stays a default Item.
        if (found.size() < size_t(key.item))
            found.resize(size_t(key.item));
        Item& item = found[size_t(key.item) - 1];
        const std::string field = key.field();
        const std::string value = datum.toString();
        if (field == "Semantic")
            item.semantic = QString::fromStdString(value);
        else if (field == "Mime")
            item.mime = QString::fromStdString(value);
        else if (field == "Length")
            item.length = number(value);
        else if (field == "Padding")
            item.padding = number(value).value_or(0);
    }
    return found;
}

bool Packet::hasGainMapEntries() const {
    if (!xmp_)
        return false;
    const std::string gainMap = prefixOf(kGainMapNamespace);
    return std::any_of(xmp_->begin(), xmp_->end(), [&gainMap](const Exiv2::Xmpdatum& datum) {
        return inNamespace(datum, gainMap);
    });
}

bool Packet::recordsPrimaryLength() const {
    const std::vector<Item> found = items();
    return !found.empty() && found.front().length.value_or(0) != 0;
}

std::optional<QByteArray> Packet::edited(const Edit& edit) const {
    if (!xmp_)
        return std::nullopt;
    const std::string directory = directoryKey();
    const std::string gainMap = prefixOf(kGainMapNamespace);
    int itemsLeft = 0;
    for (const Exiv2::Xmpdatum& datum : *xmp_) {
        const DirectoryKey key = directoryKeyOf(datum.key(), directory);
        // Only the entry of the item itself, "[n]" with nothing after it, is counted; counting its
        // fields too would make one item look like several.
        if (key.item > 0 && key.rest.empty() && !edit.removed.contains(key.item))
            ++itemsLeft;
    }
    // With three items and 2 and 3 removed, one is left and the directory goes. A directory that
    // had a single item from the start stays when nothing is removed.
    const bool withoutDirectory = !edit.removed.empty() && itemsLeft <= 1;
    try {
        Exiv2::XmpData result;
        for (const Exiv2::Xmpdatum& datum : *xmp_) {
            if (edit.withoutGainMapEntries && inNamespace(datum, gainMap))
                continue;
            const std::string name = datum.key();
            // A plain prefix test, so that the directory's own entry, which has no "[n]", goes
            // along with its items.
            const bool inDirectory = !directory.empty() && name.rfind(directory, 0) == 0;
            if (inDirectory && withoutDirectory)
                continue;
            const DirectoryKey key = directoryKeyOf(name, directory);
            if (key.item <= 0) {
                result.add(datum);
                continue;
            }
            if (edit.removed.contains(key.item))
                continue;
            // Items after a removed one move up.
            const auto before =
                std::distance(edit.removed.begin(), edit.removed.lower_bound(key.item));
            // With 2 and 4 removed, item 5 has two removed numbers below it and becomes 3.
            const int now = key.item - int(before);
            Exiv2::Value::AutoPtr value = datum.getValue();
            if (key.field() == "Length") {
                std::optional<qint64> length;
                // Lengths are looked up by the item's old number, before renumbering, and one
                // given here wins over primaryLength.
                if (const auto given = edit.lengths.find(key.item); given != edit.lengths.end())
                    length = given->second;
                else if (key.item == 1 && edit.primaryLength &&
                         number(datum.toString()).value_or(0) != 0)
                    length = edit.primaryLength;
                // Only a Length entry already in the packet is rewritten; an item without one
                // gains none.
                if (length)
                    value->read(std::to_string(*length));
            }
            result.add(Exiv2::XmpKey(directory + "[" + std::to_string(now) + "]" + key.rest),
                       value.get());
        }
        std::string encoded;
        if (Exiv2::XmpParser::encode(encoded, result) != 0)
            return std::nullopt;
        return QByteArray::fromStdString(encoded);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace ld::ContainerXmp
