#include "store/shared_vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvane {
namespace {

using Texts = SharedVector<std::string>;

std::vector<std::string> Elements(const Texts& texts) {
    return {texts.begin(), texts.end()};
}

struct Change {
    const char* name;
    std::function<void(Texts&)> apply;
    std::vector<std::string> expected;
};

// Every way of changing a vector, each made once through a copy and once through the
// original: the other one never sees it.
TEST(SharedVectorTest, AChangeIsSeenOnlyThroughTheVectorItWasMadeThrough) {
    const std::vector<std::string> original{"a", "b", "c"};
    const std::vector<Change> changes{
        {"index", [](Texts& t) { t[1] = "x"; }, {"a", "x", "c"}},
        {"at", [](Texts& t) { t.at(2) = "x"; }, {"a", "b", "x"}},
        {"front and back", [](Texts& t) { t.front() = t.back() = "x"; }, {"x", "b", "x"}},
        {"iteration",
         [](Texts& t) {
             for (std::string& s : t)
                 s += "!";
         },
         {"a!", "b!", "c!"}},
        {"push_back", [](Texts& t) { t.push_back("d"); }, {"a", "b", "c", "d"}},
        {"emplace_back", [](Texts& t) { t.emplace_back(2, 'd'); }, {"a", "b", "c", "dd"}},
        {"insert", [](Texts& t) { t.insert(t.cbegin() + 1, "x"); }, {"a", "x", "b", "c"}},
        {"insert range",
         [](Texts& t) {
             const std::vector<std::string> more{"x", "y"};
             t.insert(t.cend(), more.begin(), more.end());
         },
         {"a", "b", "c", "x", "y"}},
        {"erase", [](Texts& t) { t.erase(t.cbegin()); }, {"b", "c"}},
        {"erase range", [](Texts& t) { t.erase(t.cbegin() + 1, t.cend()); }, {"a"}},
        {"pop_back", [](Texts& t) { t.pop_back(); }, {"a", "b"}},
        {"resize", [](Texts& t) { t.resize(4); }, {"a", "b", "c", ""}},
        {"clear", [](Texts& t) { t.clear(); }, {}},
        {"assignment", [](Texts& t) { t = Texts{"z"}; }, {"z"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const Texts source(original);
        Texts copy = source;
        change.apply(copy);
        EXPECT_EQ(Elements(copy), change.expected);
        EXPECT_EQ(Elements(source), original);

        Texts changed = source;
        const Texts kept = changed;
        change.apply(changed);
        EXPECT_EQ(Elements(changed), change.expected);
        EXPECT_EQ(Elements(kept), original);
    }
}

TEST(SharedVectorTest, CopiesShareUntilChangedAndAnUnsharedVectorChangesInPlace) {
    Texts texts{"a", "b"};
    const std::string* first = &texts[0];
    texts[0] = "x";  // nothing shares it: no copy
    EXPECT_EQ(&texts[0], first);

    Texts copy = texts;
    EXPECT_TRUE(copy.SharesWith(texts));
    EXPECT_EQ(&std::as_const(copy)[0], first);  // reading never copies
    copy[1] = "y";
    EXPECT_FALSE(copy.SharesWith(texts));
    EXPECT_EQ(&texts[0], first);  // the copy made its own buffer; this one kept its

    { const Texts dropped = texts; }
    texts[1] = "z";  // shared no more once the other copy is gone
    EXPECT_EQ(&texts[0], first);
}

TEST(SharedVectorTest, EqualityComparesElementsUnlessTheBufferIsShared) {
    const Texts ab{"a", "b"};
    EXPECT_EQ(ab, Texts(ab));
    EXPECT_EQ(ab, (Texts{"a", "b"}));
    EXPECT_NE(ab, (Texts{"a"}));
    EXPECT_NE(ab, (Texts{"a", "c"}));
    EXPECT_EQ(Texts{}, Texts(std::vector<std::string>{}));
    EXPECT_NE(Texts{}, ab);
}

TEST(SharedVectorTest, AnEmptyVectorReadsAndGrowsLikeAnyOther) {
    Texts empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(std::as_const(empty).begin(), std::as_const(empty).end());
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_THROW(std::as_const(empty).at(0), std::out_of_range);
    EXPECT_THROW((Texts{"a"}).at(1), std::out_of_range);

    Texts copy = empty;
    copy.insert(copy.cbegin(), "a");
    empty.erase(empty.cbegin(), empty.cend());
    EXPECT_EQ(Elements(copy), std::vector<std::string>{"a"});
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace corvane
