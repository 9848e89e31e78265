// The one order of names in the program: runs of digits by value in any script, letters
// without regard to case, and a fixed order for names that differ only in how they are written.
#include "platform/ui/NaturalOrder.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace ld {
namespace {

struct OrderCase {
    const char16_t* first; // comes before `second`
    const char16_t* second;
};

// Arabic-Indic digits U+0660.., full-width digits U+FF10.., Devanagari digits U+0966..
const OrderCase Cases[] = {
    {u"IMG_9.jpg", u"IMG_10.jpg"},
    {u"img1.jpg", u"IMG2.jpg"},
    {u"a.jpg", u"B.jpg"},
    {u"Beach.jpg", u"beach.jpg"}, // equal but for case: by character code
    {u"img", u"img1"},
    {u"img1", u"img1a"},
    {u"1a", u"a"},
    // Leading zeros: the value decides, then fewer zeros first.
    {u"img2.jpg", u"img02.jpg"},
    {u"img02.jpg", u"img10.jpg"},
    {u"img0", u"img00"},
    {u"img000", u"img1"},
    {u"img2_9", u"img02_1"},
    // Longer than any machine integer.
    {u"n99999999999999999999", u"n100000000000000000000"},
    // Digits outside ASCII count by their value, also against ASCII digits.
    {u"IMG_\u0661.jpg", u"IMG_2.jpg"},              // ١ < 2
    {u"IMG_\u0669.jpg", u"IMG_\u0661\u0660.jpg"},   // ٩ < ١٠
    {u"IMG_\u0660\u0660\u0667.jpg", u"IMG_12.jpg"}, // ٠٠٧ < 12
    {u"IMG_8.jpg", u"IMG_\u0660\u0669.jpg"},        // 8 < ٠٩
    {u"photo\uff11.jpg", u"photo2.jpg"},            // １ < 2
    {u"photo8.jpg", u"photo\uff10\uff19.jpg"},      // 8 < ０９
    {u"photo\uff19.jpg", u"photo10.jpg"},           // ９ < 10
    {u"photo9", u"photo\u0967\u0966"},              // 9 < १० (Devanagari)
    {u"IMG_1.jpg", u"IMG_\u0661.jpg"},              // one value: by character code
    {u"IMG_\u0661.jpg", u"IMG_\u0660\u0661.jpg"},   // one value: fewer zeros first
    {u"\u0661\u0662\u0663", u"\uff11\uff12\uff14"}, // 123 < 124 across scripts
};

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

TEST(NaturalOrder, EachPairInOrderBothWays) {
    for (const OrderCase& c : Cases) {
        const QString a = text(c.first);
        const QString b = text(c.second);
        SCOPED_TRACE(a.toStdString() + " < " + b.toStdString());
        EXPECT_LT(ui::naturalCompare(a, b), 0);
        EXPECT_GT(ui::naturalCompare(b, a), 0);
        EXPECT_EQ(ui::naturalCompare(a, a), 0);
        EXPECT_TRUE(ui::naturalLess(a, b));
        EXPECT_FALSE(ui::naturalLess(b, a));
    }
}

// A whole list, shuffled, sorts back to one order in which every earlier name is less than
// every later one: the order is total and transitive, as a sort needs.
TEST(NaturalOrder, SortsAShuffledListBackToOneTotalOrder) {
    const QStringList expected = {
        text(u"1a"),
        text(u"a.jpg"),
        text(u"B.jpg"),
        text(u"IMG_1.jpg"),
        text(u"IMG_\u0661.jpg"),
        text(u"IMG_\u0660\u0661.jpg"),
        text(u"IMG_2.jpg"),
        text(u"IMG_\u0660\u0660\u0667.jpg"),
        text(u"IMG_8.jpg"),
        text(u"IMG_\uff19.jpg"),
        text(u"IMG_\u0660\u0669.jpg"),
        text(u"IMG_10.jpg"),
        text(u"IMG_12.jpg"),
        text(u"IMG_\u0661\u0662\u0663.jpg"),
        text(u"IMG_\uff11\uff12\uff14.jpg"),
    };
    QStringList names = expected;
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        ui::naturalSort(names);
        ASSERT_EQ(names, expected);
    }
    for (qsizetype i = 0; i < expected.size(); ++i)
        for (qsizetype j = i + 1; j < expected.size(); ++j)
            EXPECT_LT(ui::naturalCompare(expected[i], expected[j]), 0)
                << expected[i].toStdString() << " / " << expected[j].toStdString();
}

} // namespace
} // namespace ld
