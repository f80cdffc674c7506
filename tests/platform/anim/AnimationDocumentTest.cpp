/*
 * Checks how animation documents are validated, loaded and cached, and what an animator does when
 * its document is missing. The tests write JSON into the harness's data folder and hand its path
 * to the validator, the library, a template or the whole content check. Error texts are compared
 * with file, line and field, since these lead an author to the mistake. One table covers faulty
 * documents; the other tests cover good ones and the way from a template to a playing animator.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/ContentValidation.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"
#include "support/Harness.h"

namespace {
// Replaces a file of the same name and returns its full path. The temporary stream closes at the
// end of its statement, so the text is on disk on return. Folders inside the name must exist
// already, as a file stream creates none.
std::string Write(Harness& h, const std::string& name, const std::string& text) {
    std::string path = h.DataDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// A match anywhere in an error is enough, and further errors do not matter, so a document may
// report more than the one expected.
bool HasError(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const std::string& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

// The text holds its own line breaks, which place the faulty field on a known line.
struct BadDocument {
    const char* text;
    const char* error;  // expected within one of the errors, with its line
};
}  // namespace

TEST(AnimationDocument, ValidationNamesFileLineAndField) {
    const BadDocument table[] = {
        {"{ \"clip\": \"A\",\n \"curves\": [ { \"property\": \"localPositon\", \"keys\": [[0, 1]] } ] }",
         ":2: clip 'A': field 'curves[0]': unknown property \"localPositon\""},
        {"{ \"clip\": \"A\", \"curves\": [ { \"property\": \"localScale\",\n \"keys\": [[0.5, [1, 1]], [0.2, "
         "[2, 2]]] } ] }",
         ":2: clip 'A': field 'curves[0]': key times must not go backwards"},
        {"{ \"clip\": \"A\", \"curves\": [ { \"property\": \"active\", \"keys\": [\n[0, 1]] } ] }",
         ":2: clip 'A': field 'curves[0]': expected true or false"},
        {"{ \"clip\": \"A\", \"length\": 0.5,\n \"events\": [ { \"time\": 0.2, \"method\": \"Go\", \"int\": "
         "1.5 } ] }",
         ":2: clip 'A': field 'events[0]': expected a whole number"},
        {"{ \"clip\": \"A\", \"length\": 0.5,\n \"events\": [ { \"time\": 0.8, \"method\": \"Late\" } ] }",
         ":1: clip 'A': field 'length': event 'Late' at 0.8 s lies after the end of the clip"},
        {"{ \"clip\": \"A\",\n \"lenght\": 2 }", ":2: clip 'A': unknown field \"lenght\""},
        {"{ \"controller\": \"C\", \"states\": [ { \"name\": \"S\" } ],\n \"transitions\": [ { \"from\": "
         "\"S\", \"to\": \"T\", \"exitTime\": 1 } ] }",
         ":2: controller 'C': field 'transitions[0]': no state named 'T'"},
        {"{ \"controller\": \"C\", \"parameters\": [ { \"name\": \"b\", \"type\": \"bool\" } ], \"states\": "
         "[ { \"name\": \"S\" } ],\n"
         " \"transitions\": [ { \"from\": \"*\", \"to\": \"S\", \"trigger\": \"b\" } ] }",
         ":2: controller 'C': field 'transitions[0]': 'b' is not a trigger"},
        {"{ \"controller\": \"C\", \"states\": [ { \"name\": \"S\" } ],\n \"transitions\": [ { \"from\": "
         "\"S\", \"to\": \"S\" } ] }",
         ":2: controller 'C': field 'transitions[0]': a transition needs a \"trigger\", a \"bool\" or an "
         "\"exitTime\""},
        {"{ \"controller\": \"C\", \"states\": [\n { \"name\": \"S\", \"clip\": \"animations/Missing.json\" "
         "} ] }",
         ":2: controller 'C': field 'states[0]': clip document \"animations/Missing.json\": no such file"},
        {"{ \"controller\": \"C\", \"states\": [ { \"name\": \"S\" },\n { \"name\": \"S\" } ] }",
         ":2: controller 'C': field 'states[1]': a second state named 'S'"},
        {"{ \"controller\": \"C\",\n \"parameters\": [ { \"name\": \"p\", \"type\": \"float\" } ], "
         "\"states\": [ { \"name\": \"S\" } ] }",
         ":2: controller 'C': field 'parameters[0]': expected \"type\": \"trigger\" or \"bool\""},
        {"{ \"controller\": \"C\",\n \"states\": [] }",
         ":1: controller 'C': a controller needs at least one state"},
        {"{ \"controller\": \"C\", \"states\": [ { \"name\": \"S\" } ],\n \"defaultState\": \"X\" }",
         ":2: controller 'C': field 'defaultState': no state named 'X'"},
        {"{ \"clip\": \"A\", \"curves\": [ \n", ": line 2: unexpected end of text"},
    };
    Harness h;
    int n = 0;
    for (const BadDocument& d : table) {
        // Numbered names give each case its own path, so a result cannot come from an earlier
        // document.
        const std::string path = Write(h, "doc" + std::to_string(n++) + ".json", d.text);
        auto errors = ValidateAnimationDocument(path);
        // The fragment starts right after the path, as in "doc0.json:2: clip 'A'", so path, line
        // and message must stand together in one error. On failure the first error found is
        // printed.
        EXPECT_TRUE(HasError(errors, path + d.error))
            << d.error << "\n got: " << (errors.empty() ? "" : errors[0]);
    }
}

TEST(AnimationDocument, AGoodControllerWithClipFilesValidatesClean) {
    Harness h;
    // No "length" is given: it has to come from the content, whose last key and event lie at 1 s.
    // The second curve ends earlier, at 0.9 s, and must not shorten the clip.
    const std::string clip = Write(h, "Wave.clip.json", R"({ "clip": "Wave", "loop": true,
        "curves": [ { "property": "localEulerAngles.z", "keys": [[0, -10], [0.5, 10], [1, -10]] },
                    { "path": "Eyes", "property": "localScale", "interpolation": "stepped", "keys": [[0, [1, 1]], [0.9, [1, 0.1]]] } ],
        "events": [ { "time": 1, "method": "Blink", "object": "Eyes" } ] })");
    // The raw string is interrupted to insert the clip's path, so the first state reads its clip
    // from the file written above. "Still" has no clip at all, which is valid.
    const std::string controller = Write(h, "Dino.controller.json", R"({ "controller": "Dino",
        "parameters": [ { "name": "happy", "type": "bool", "default": true }, { "name": "jump", "type": "trigger" } ],
        "states": [ { "name": "Wave", "clip": ")" + clip + R"(", "speed": 1.5 }, { "name": "Still" } ],
        "transitions": [ { "from": "*", "to": "Still", "bool": "happy", "value": false, "duration": 0.2 },
                         { "from": "Still", "to": "Wave", "trigger": "jump", "exitTime": 0.5 } ] })");
    // Comparing with an empty list, rather than asking whether it is empty, prints the errors when
    // the check fails.
    EXPECT_EQ(ValidateAnimationDocument(clip), std::vector<std::string>{});
    EXPECT_EQ(ValidateAnimationDocument(controller), std::vector<std::string>{});

    auto c = AnimationLibrary::LoadController(controller);
    ASSERT_TRUE(c);
    // Fatal on a wrong count, because the next lines index into the list.
    ASSERT_EQ(c->states.size(), 2u);
    // The state itself does not mention "loop"; the value comes from the clip document.
    EXPECT_TRUE(c->states[0].loop) << "a state loops as its clip does";
    EXPECT_FLOAT_EQ(c->states[0].clip->length, 1.f);
    EXPECT_TRUE(c->parameters[0].defaultValue);
    // Compares shared pointers, so the second load must return the very same object and not an
    // equal copy.
    EXPECT_EQ(AnimationLibrary::LoadController(controller), c) << "read once";
}

TEST(AnimationDocument, AnAnimatorInATemplateLoadsItsControllerByPath) {
    Harness h(0.1f);
    // The clip stands inside the state, and the controller has no name of its own; both forms must
    // load.
    const std::string controller = Write(h, "Pop.json", R"({ "states": [ { "name": "Pop",
        "clip": { "length": 0.2, "curves": [ { "property": "localScale", "keys": [[0, [0, 0, 0]], [0.2, [1, 1, 1]]] } ] } } ] })");
    auto t = Template::FromText(R"({ "name": "Star", "components": [ { "type": "Animator", "controller": ")" +
                                    controller + R"(", "speed": 2 } ] })",
                                "inline.json");
    SceneObject* star = Instantiate(*t);
    ASSERT_TRUE(star);
    auto* anim = star->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    // No frame has run yet: the controller is loaded and its first state entered during
    // instantiation.
    EXPECT_EQ(anim->CurrentStateName(), "Pop");
    h.Step(2);  // the first frame, then 0.1 s at double speed
    // The second frame adds 0.1 s x 2 = 0.2 s, exactly the last key, so the scale can be compared
    // without tolerance.
    EXPECT_EQ(star->GetTransform()->LocalScale(), Vector3(1));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(AnimationDocument, AMissingControllerIsLoggedAndTheAnimatorIdles) {
    Harness h;
    auto t = Template::FromText(
        R"({ "name": "Star", "components": [ { "type": "Animator", "controller": "animations/NoSuch.json" } ] })",
        "inline.json");
    // A missing controller must not stop the template: the object and its Animator are still
    // created.
    SceneObject* star = Instantiate(*t);
    ASSERT_TRUE(star);
    // Both calls reach an animator without states or parameters and must be harmless.
    star->GetComponent<Animator>()->Play("Any");
    star->GetComponent<Animator>()->SetTrigger("x");
    h.Step(3);
    EXPECT_TRUE(h.Logged("animator controller animations/NoSuch.json: no such file"));
    EXPECT_EQ(star->GetComponent<Animator>()->CurrentStateName(), "");
}

TEST(AnimationDocument, TheContentCheckCoversTheAnimationsFolder) {
    Harness h;
    // The subfolder has to exist before Write is called, and it shows that the check also looks
    // below "animations".
    std::filesystem::create_directories(h.DataDir() + "/animations/hand");
    // The number 1 is not accepted in place of true.
    Write(h, "animations/hand/Tap.json", "{ \"clip\": \"Tap\", \"loop\": 1 }");
    Write(h, "animations/hand/Idle.json", "{ \"clip\": \"Idle\" }");
    Paths::SetContentDir(h.DataDir());
    const auto errors = ContentValidation::Run();
    // Exactly one error: the sound document beside the faulty one adds nothing. Its path is
    // relative to the content folder, unlike the full paths expected in the table test.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "animations/hand/Tap.json:1: clip 'Tap': field 'loop': expected true or false, found a number");
}
