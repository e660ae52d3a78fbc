/*
 * Feeds BoxModel::Parse small JSON texts and checks that faulty ones are refused with a useful
 * message and that values right at the limits pass. The helper functions wrap a fragment in an
 * otherwise valid model, so a refusal can be put down to that fragment. A last test covers
 * LoadAsset, which takes a model's name and has to turn away names that are not plain.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/BoxModel.h"

namespace by {
namespace {

// Parse gets the text directly and uses this path for its messages, so no such file has to exist.
const std::string kFile = "models/objects/broken.json";

// A one-part model around one box written as given.
std::string WithBox(const std::string& box) {
    return R"({"parts": [{"name": "Body", "pivot": [0, 0, 0], "boxes": [)" + box + "]}]}";
}
// The Body part is complete and has a box, which leaves the added part as the thing under test.
// The argument is pasted in as it is, so it may hold several parts separated by commas, as the
// loop case does.
std::string WithPart(const std::string& part) {
    return R"({"parts": [{"name": "Body", "pivot": [0, 0, 0], "boxes": [)"
           R"({"min": [0, 0, 0], "max": [1, 1, 1], "color": "#808080"}]}, )" +
           part + "]}";
}
const std::string kBox = R"({"min": [0, 0, 0], "max": [1, 1, 1], "color": "#808080"})";

// Makes exactly n parts, P0 to P(n - 1). The others hang from P0, because a second part without a
// parent would be refused for that reason before the count mattered. One box on P0 is enough,
// since a model needs at least one but a part does not.
std::string ManyParts(int n) {
    std::string parts = R"({"name": "P0", "pivot": [0, 0, 0], "boxes": [)" + kBox + "]}";
    for (int i = 1; i < n; ++i)
        parts +=
            R"(, {"name": "P)" + std::to_string(i) + R"(", "parent": "P0", "pivot": [0, 0, 0]})";
    return R"({"parts": [)" + parts + "]}";
}
// The first box is already in the string, so the loop starts at 1 and n boxes come out.
std::string ManyBoxes(int n) {
    std::string boxes = kBox;
    for (int i = 1; i < n; ++i) boxes += ", " + kBox;
    return WithBox(boxes);
}

struct BrokenCase {
    const char* what;
    std::string text;
    const char* error;  // a part of the message
};

TEST(BoxModelParseTest, BrokenFilesAreRefusedWithTheirFileAndFault) {
    // Several cases also fix which check speaks first. The overlong text is only spaces, which is
    // not JSON either, yet the size must be reported. The unknown top key comes with an empty part
    // list, and the key is named. A pivot of 1e999 fails while the number is read, whereas -1e6 is
    // readable and fails the range check. The box reaching 65 is one past the limit of 64, and
    // cell 16 is one past the last column, 15. The 200000 nested brackets are well-formed JSON, so
    // they must be read to the end without exhausting the stack.
    const BrokenCase cases[] = {
        {"not JSON", "{\"parts\": [", "not valid JSON"},
        {"NaN is not JSON",
         WithBox(R"({"min": [NaN, 0, 0], "max": [1, 1, 1], "color": "#000000"})"),
         "not valid JSON"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"no parts", "{}", "no \"parts\""},
        {"parts empty", R"({"parts": []})", "\"parts\" is not a list"},
        {"parts a number", R"({"parts": 3})", "\"parts\" is not a list"},
        {"unknown top key", R"({"parts": [], "scale": 2})", "unknown key \"scale\""},
        {"part not an object", R"({"parts": [7]})", "part 1 is not an object"},
        {"part without a name", R"({"parts": [{"pivot": [0, 0, 0]}]})", "part 1: no \"name\""},
        {"name a number", R"({"parts": [{"name": 5, "pivot": [0, 0, 0]}]})", "\"name\" is not"},
        {"name empty", R"({"parts": [{"name": "", "pivot": [0, 0, 0]}]})", "\"name\" is not"},
        {"unknown part key",
         WithPart(R"({"name": "Arm", "parent": "Body", "pivot": [0, 0, 0], "size": 1})"),
         "part \"Arm\": unknown key \"size\""},
        {"no pivot", WithPart(R"({"name": "Arm", "parent": "Body"})"),
         "part \"Arm\": no \"pivot\""},
        {"pivot of two", WithPart(R"({"name": "Arm", "parent": "Body", "pivot": [0, 1]})"),
         "\"pivot\" is not a list of three numbers"},
        {"pivot of text", WithPart(R"({"name": "Arm", "parent": "Body", "pivot": [0, "1", 0]})"),
         "\"pivot\" is not a list of three numbers"},
        {"pivot overflowing",
         WithPart(R"({"name": "Arm", "parent": "Body", "pivot": [0, 1e999, 0]})"),
         "number overflow"},
        {"pivot far away", WithPart(R"({"name": "Arm", "parent": "Body", "pivot": [-1e6, 0, 0]})"),
         "\"pivot\" is out of range"},
        {"parent a number", WithPart(R"({"name": "Arm", "parent": 1, "pivot": [0, 0, 0]})"),
         "\"parent\" is not a part's name"},
        {"unknown parent", WithPart(R"({"name": "Arm", "parent": "Torso", "pivot": [0, 0, 0]})"),
         "part \"Arm\": unknown parent \"Torso\""},
        {"same name twice", WithPart(R"({"name": "Body", "parent": "Body", "pivot": [0, 0, 0]})"),
         "two parts are named \"Body\""},
        {"two roots", WithPart(R"({"name": "Arm", "pivot": [0, 0, 0]})"),
         "more than one part without a parent"},
        {"a loop beside the root",
         WithPart(R"({"name": "A", "parent": "B", "pivot": [0, 0, 0]}, )"
                  R"({"name": "B", "parent": "A", "pivot": [0, 0, 0]})"),
         "its parents form a loop"},
        {"a part its own parent", WithPart(R"({"name": "A", "parent": "A", "pivot": [0, 0, 0]})"),
         "its parents form a loop"},
        {"nothing but a loop",
         R"({"parts": [{"name": "A", "parent": "B", "pivot": [0, 0, 0]}, )"
         R"({"name": "B", "parent": "A", "pivot": [0, 0, 0]}]})",
         "form a loop"},
        {"boxes not a list", R"({"parts": [{"name": "Body", "pivot": [0, 0, 0], "boxes": {}}]})",
         "\"boxes\" is not a list"},
        {"no boxes at all", R"({"parts": [{"name": "Body", "pivot": [0, 0, 0], "boxes": []}]})",
         "no boxes"},
        {"box not an object", WithBox("[0, 0, 0]"), "box 1 is not an object"},
        {"box without max", WithBox(R"({"min": [0, 0, 0], "color": "#000000"})"),
         "box 1: no \"max\""},
        {"box turned inside out",
         WithBox(R"({"min": [0, 1, 0], "max": [1, 0, 1], "color": "#000000"})"),
         "\"max\" is not above \"min\" on y"},
        {"box flat", WithBox(R"({"min": [0, 0, 0], "max": [0, 1, 1], "color": "#000000"})"),
         "\"max\" is not above \"min\" on x"},
        {"box huge", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 65], "color": "#000000"})"),
         "\"max\" is out of range"},
        {"box with neither colour nor cell", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1]})"),
         "neither \"color\" nor \"atlas\""},
        {"colour misspelt", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "colour": "#000000"})"),
         "unknown key \"colour\""},
        {"colour short", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "color": "#12345"})"),
         "\"color\" is not of the form"},
        {"colour by name", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "color": "red"})"),
         "\"color\" is not of the form"},
        {"colour not hex", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "color": "#gg0000"})"),
         "\"color\" is not of the form"},
        {"colour a number", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "color": 255})"),
         "\"color\" is not of the form"},
        {"cell off the atlas", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "atlas": [16, 0]})"),
         "\"atlas\" is not a cell"},
        {"cell negative", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "atlas": [0, -1]})"),
         "\"atlas\" is not a cell"},
        {"cell fractional", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "atlas": [1.5, 2]})"),
         "\"atlas\" is not a cell"},
        {"cell of one number", WithBox(R"({"min": [0, 0, 0], "max": [1, 1, 1], "atlas": [1]})"),
         "\"atlas\" is not a cell"},
        {"too many parts", ManyParts(BoxModel::kMaxParts + 1), "more than 64 parts"},
        {"too many boxes", ManyBoxes(BoxModel::kMaxBoxes + 1), "more than 1024 boxes"},
        {"too long", std::string(BoxModel::kMaxFileBytes + 1, ' '), "larger than 1 MB"},
        {"nested deep", std::string(200000, '[') + std::string(200000, ']'), "not a JSON object"},
    };
    for (const BrokenCase& c : cases) {
        // Adds the case's description to a failure, since the checks below share the same lines
        // for the whole table.
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(BoxModel::Parse(c.text, kFile, error).has_value());
        // The message has to begin with the file's path and a colon; a path further along in the
        // text would not do.
        EXPECT_EQ(error.rfind(kFile + ": ", 0), 0u) << error;
        // Only a part of the message is compared, so its wording around that part can change
        // freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The counterpart to the table above: 64 parts and 1024 boxes pass where one more is refused. Both
// texts come from the same helpers, so the count is the one difference.
TEST(BoxModelParseTest, TheLimitsThemselvesAreAllowed) {
    std::string error;
    EXPECT_TRUE(BoxModel::Parse(ManyParts(BoxModel::kMaxParts), kFile, error)) << error;
    EXPECT_TRUE(BoxModel::Parse(ManyBoxes(BoxModel::kMaxBoxes), kFile, error)) << error;
    // Puts several limits into one box: coordinates of -64 and 64, the last atlas cell in both
    // directions, and hex digits in mixed case. It also shows that a box may carry a colour and a
    // cell together, although one of them would do.
    EXPECT_TRUE(BoxModel::Parse(
        WithBox(
            R"({"min": [-64, 0, 0], "max": [64, 1, 1], "atlas": [15, 15], "color": "#AbCdEf"})"),
        kFile, error))
        << error;
}

// The first name is well formed, so it gets as far as the file and the message gives the path
// built from it. The others are refused as names, with a different message: a path that climbs out
// of the folder, a capital letter, and an extension.
TEST(BoxModelParseTest, AssetsAreFoundByPlainNamesOnly) {
    struct NameCase {
        const char* name;
        const char* error;
    } cases[] = {
        {"no_such_model", "models/objects/no_such_model.json: cannot be read"},
        {"../objects/chair", "is not a model name"},
        {"Chair", "is not a model name"},
        {"chair.json", "is not a model name"},
        {"", "is not a model name"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Either way there is no model, so the message is what tells a bad name from a file that
        // cannot be read.
        EXPECT_FALSE(BoxModel::LoadAsset(c.name, error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace by
