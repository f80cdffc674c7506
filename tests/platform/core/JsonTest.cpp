/*
 * Checks which texts the Json parser refuses and why, that numbers survive being written and read
 * back, and that member lookup holds up in large, copied and edited objects. Parse reports through
 * the error string it is given and leaves it empty on success, so the tests read that string to
 * tell the two apart.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Json, RefusesWhatIsNotOneWholeDocument) {
    struct Row {
        const char* text;
        const char* error;  // empty: accepted
    };
    const Row rows[] = {
        {R"({"a": 1} // done)", ""},
        {"[1, 2,] \n\t ", ""},
        {R"({"tiles": [1, 2]}, {"tiles": [3]})", "line 1: unexpected text after the document"},
        {"{\"a\": 1}\n}", "line 2: unexpected text after the document"},
        {"[1] x", "line 1: unexpected text after the document"},
        {"[1e999]", "line 1: number out of range '1e999'"},
        {"{\"x\":\n -1e400}", "line 2: number out of range '-1e400'"},
        {R"({"a": 1, "a": 2})", "line 1: member \"a\" given twice"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Starting from "unset" shows that a successful parse clears the string and does not just
        // leave it alone.
        std::string error = "unset";
        Json j = Json::Parse(r.text, &error);
        EXPECT_EQ(error, r.error);
        if (*r.error) {
            EXPECT_TRUE(j.IsNull());
        }
    }
}

TEST(Json, NumbersReadBackExactly) {
    // These include the largest and smallest positive doubles, 4e44, which is beyond float, and
    // 1e15 + 0.5, whose fraction is lost if too few digits are written.
    const double values[] = {0.1,
                             1.0 / 3,
                             -2.5e-7,
                             static_cast<double>(0.1f),
                             static_cast<double>(std::numeric_limits<float>::max()),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             123456789.123456789,
                             4e44,
                             1e15 + 0.5};
    for (double v : values) {
        std::string text = Json::Array({Json::Number(v)}).Dump();
        std::string error;
        Json back = Json::Parse(text, &error);
        ASSERT_EQ(error, "") << text;
        EXPECT_EQ(back[size_t(0)].AsNumber(), v) << text;
    }
    EXPECT_EQ(Json::Number(0.1).Dump(), "0.1") << "no more digits than needed";
    EXPECT_EQ(Json::Number(-3).Dump(), "-3");
}

TEST(Json, LargeObjectsFindEveryMemberAndRefuseRepeats) {
    // Past the size where lookups go through the index: it must agree with the members.
    const int n = 20000;
    // The closing brace is left off so the same text can be finished normally or with a repeated
    // member.
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    std::string error;
    Json big = Json::Parse(text + "}", &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(big.Members().size(), size_t(n));
    // A missing member would read as -1, which no index equals, so even k0 with its value 0 is
    // really tested.
    for (int i = 0; i < n; i += 997) EXPECT_EQ(big["k" + std::to_string(i)].AsNumber(-1), i);
    EXPECT_FALSE(big.Has("k20000"));

    Json::Parse(text + ", \"k12345\": 0}", &error);
    EXPECT_EQ(error, "line 1: member \"k12345\" given twice");

    Json copy = big;  // a copy's index points at its own members
    copy.Set("k5", Json::String("five"));
    copy.Set("new", Json::Bool(true));
    EXPECT_EQ(copy["k5"].AsString(), "five");
    EXPECT_EQ(big["k5"].AsNumber(), 5);
    EXPECT_TRUE(copy["new"].AsBool());
    // Setting k5 replaced a member and setting "new" added one, so the count grows by one.
    EXPECT_EQ(copy.Members().size(), size_t(n) + 1);

    Json built = Json::Object();
    // Fifty writes go to twenty names and the last one stays: m3 receives 3, 23 and then 43.
    for (int i = 0; i < 50; ++i) built.Set("m" + std::to_string(i % 20), Json::Number(i));
    EXPECT_EQ(built.Members().size(), 20u);
    EXPECT_EQ(built["m3"].AsNumber(), 43);
}
