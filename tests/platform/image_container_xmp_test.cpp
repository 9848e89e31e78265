// A phone's XMP of what follows its picture: the container directory read, its lengths set,
// items taken out with the rest moving up, and the HDR gain-map entries taken out.

#include "multipicture_fixtures.h"

#include "platform/image/ContainerXmp.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

// Skips the two marker bytes, the two length bytes and the 29-byte XMP signature with its closing
// null, so 33 bytes in all; a segment no longer than that gives an empty packet.
QByteArray packetOf(const QByteArray& xmpSegment) {
    return xmpSegment.mid(4 + 29);
}

// The items as "Semantic Mime Length" each; a missing length as "-".
QStringList described(const QByteArray& packet) {
    // The length is optional, so a recorded 0 prints as "0" and stays distinct from "-"; the test
    // of the primary's length relies on that difference.
    QStringList out;
    for (const ContainerXmp::Item& item : ContainerXmp::items(packet))
        out << QStringLiteral("%1 %2 %3")
                   .arg(item.semantic, item.mime,
                        item.length ? QString::number(*item.length) : QStringLiteral("-"));
    return out;
}

TEST(ContainerXmp, TheDirectoryIsReadInOrder) {
    EXPECT_EQ(described(packetOf(mpftest::primaryXmp(1234, 20000))),
              QStringList({"Primary image/jpeg -", "GainMap image/jpeg 1234",
                           "MotionPhoto video/mp4 20000"}));
    // Entries are found both in a primary's packet and in the gain map's own, but not in a plain
    // XMP packet.
    EXPECT_TRUE(ContainerXmp::hasGainMapEntries(packetOf(mpftest::primaryXmp(1))));
    EXPECT_TRUE(ContainerXmp::hasGainMapEntries(packetOf(mpftest::gainMapXmp())));
    EXPECT_FALSE(ContainerXmp::hasGainMapEntries(packetOf(jpegtest::xmpSegment())));
    EXPECT_TRUE(ContainerXmp::items(packetOf(jpegtest::xmpSegment())).empty());
    EXPECT_TRUE(ContainerXmp::items("not XMP").empty());
}

TEST(ContainerXmp, EditsKeepEveryOtherEntry) {
    struct Case {
        const char* name;
        ContainerXmp::Edit edit;
        QStringList items;
        bool gainMapEntries;
    };
    // Lengths and removals are keyed by an item's place in the directory, counted from 1: with the
    // primary first, {2, 999} changes the gain map and {3} takes out the video. The primary's
    // length stays unset here.
    const auto edit = [](std::map<int, qint64> lengths, std::set<int> removed, bool hdr) {
        ContainerXmp::Edit made;
        made.lengths = std::move(lengths);
        made.removed = std::move(removed);
        made.withoutGainMapEntries = hdr;
        return made;
    };
    const Case cases[] = {
        {"a new gain-map length",
         edit({{2, 999}}, {}, false),
         {"Primary image/jpeg -", "GainMap image/jpeg 999", "MotionPhoto video/mp4 20000"},
         true},
        {"the gain map out",
         edit({}, {2}, true),
         {"Primary image/jpeg -", "MotionPhoto video/mp4 20000"},
         false},
        {"the video out, the gain map's length new",
         edit({{2, 7}}, {3}, false),
         {"Primary image/jpeg -", "GainMap image/jpeg 7"},
         true},
        {"all but the primary out: no directory", edit({}, {2, 3}, true), {}, false},
    };
    // The packet is const and each edit gives back a new one, so a case never sees the changes of
    // the case before it.
    const QByteArray packet = packetOf(mpftest::primaryXmp(1234, 20000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> edited = ContainerXmp::edited(packet, c.edit);
        // Checked before the value is used. The last case needs it too: losing the whole directory
        // still gives a packet, not an empty optional.
        ASSERT_TRUE(edited.has_value());
        EXPECT_EQ(described(*edited), c.items);
        EXPECT_EQ(ContainerXmp::hasGainMapEntries(*edited), c.gainMapEntries);
        // The camera's own entry stays.
        EXPECT_TRUE(edited->contains("MotionPhoto=\"1\"") || edited->contains("MotionPhoto>1<"));
    }
}

// The primary's own length is set only where it records one other than 0 (0 says none).
TEST(ContainerXmp, ThePrimarysLengthIsSetOnlyWhereItRecordsOne) {
    // QByteArray::replace changes nothing when the text is not found; the fixture must therefore
    // keep this exact spelling, or the check that 5000 is recorded fails.
    const QByteArray withLength = mpftest::primaryXmp(1234).replace(
        "Item:Semantic=\"Primary\"", "Item:Semantic=\"Primary\" Item:Length=\"5000\"");
    const QByteArray withZero = mpftest::primaryXmp(1234).replace(
        "Item:Semantic=\"Primary\"", "Item:Semantic=\"Primary\" Item:Length=\"0\"");
    // One edit serves three packets, so only what the packet records decides the result: 5000
    // becomes 6123, 0 stays 0 and a missing length stays missing.
    ContainerXmp::Edit edit;
    edit.primaryLength = 6123;
    EXPECT_TRUE(ContainerXmp::recordsPrimaryLength(packetOf(withLength)));
    EXPECT_FALSE(ContainerXmp::recordsPrimaryLength(packetOf(withZero)));
    EXPECT_EQ(described(*ContainerXmp::edited(packetOf(withLength), edit)).value(0),
              "Primary image/jpeg 6123");
    EXPECT_EQ(described(*ContainerXmp::edited(packetOf(withZero), edit)).value(0),
              "Primary image/jpeg 0");
    EXPECT_EQ(described(*ContainerXmp::edited(packetOf(mpftest::primaryXmp(1234)), edit)).value(0),
              "Primary image/jpeg -");
    EXPECT_FALSE(ContainerXmp::edited("not XMP", edit).has_value());
}

} // namespace
} // namespace ld
