// Scenario commands that see and touch what a player does: world placement and aim, what the
// interface draws, what is heard, the pointer's taps, clicks, drags and swipes, sliders,
// captured texts, the log, reachability, wall-clock waits, and objects made and removed.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio.hpp"
#include "engine/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/runner.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;
namespace sc = engine::scenario;

// What the field's controls and pointer did, in order.
class FieldLog : public Component {
public:
    // Static, so a test can read the events without finding the component, and they outlive the
    // runtime that produced them. They are also shared between tests, which is why restart()
    // clears them.
    static inline std::vector<std::string> events;
    // Reached by name through operations(), either from a button's on_click or from the script
    // line "send logic bought".
    void bought() { events.push_back("bought"); }
    void covered() { events.push_back("covered"); }
    // std::to_string writes six decimals and the first four characters are kept, so 0.75 is logged
    // as "volume 0.75" and 0 as "volume 0.00".
    void volume(float v) { events.push_back("volume " + std::to_string(v).substr(0, 4)); }
    // Finger 0 as game code reads it: phase and screen position.
    void update() override {
        for (const Touch& t : input().touches()) {
            // Other phases leave this null and log nothing. That is why a touch held still for
            // three frames shows up as just "began" and "ended".
            const char* phase = t.phase == TouchPhase::began   ? "began"
                                : t.phase == TouchPhase::moved ? "moved"
                                : t.phase == TouchPhase::ended ? "ended"
                                                               : nullptr;
            // The casts drop the fraction, so the expected events can be written in whole screen
            // pixels.
            if (phase)
                events.push_back(std::string(phase) + " " + std::to_string(int(t.position.x)) + "," +
                                 std::to_string(int(t.position.y)));
        }
    }
    void on_gui(Gui& gui) override {
        // Drawn in immediate mode from the top left corner with y growing downwards, unlike the
        // canvas points in scripts, which count y upwards.
        if (gui.button({10, 10, 100, 40}, "Go")) events.push_back("go");
    }
    // Maps the names used by the scene's controls and by "send" to the methods. A name that
    // build_field() hooks up needs its entry here. The table is static, so it is built once for
    // all instances.
    const OpTable& operations() const override {
        static const OpTable table{
            {"bought", &FieldLog::bought}, {"covered", &FieldLog::covered}, {"volume", &FieldLog::volume}};
        return table;
    }
};

// Returns the last object of that name in the runtime's list, or null if there is none.
// build_field() calls it right after making two soldiers, so the helmet gets the second one as its
// parent.
GameObject* rt_find_last(std::string_view name) {
    GameObject* last = nullptr;
    for (auto& o : runtime().objects())
        if (o->name() == name) last = o.get();
    return last;
}

// A template for "spawn": a crate, tagged so.
void build_crate(GameObject& root) { root.set_tag("crate"); }

// "field": a camera at the origin looking along +Z; target (0, 0, 10); two soldiers tagged enemy
// 5 and 12 from the camera (the second with a helmet 1.7 above him); a turret at (10, 0, 10) facing -X; box (scale 2 1 0.5) holding inner
// (local 1 3 2); an interface with a BUY button under a wider cover button, a red clock text,
// a filled bar (0.25), a star icon, a plain image whose fill is not drawn, a volume slider and
// a locked one; animators and an animation; the music (clip "song", looping, volume 0.4).
void build_field() {
    GameObject& cam = create_object("Main Camera");
    // The tag is what "aim" looks for. Without it the camera would exist but there would be no
    // main camera to turn.
    cam.set_tag("MainCamera");
    cam.add<Camera>();
    create_object("target").transform().set_position({0, 0, 10});
    // The first is sqrt(3*3 + 4*4) = 5 from the camera, the second 12, which gives the distance
    // band 5 to 12 used below.
    for (Vec3 p : {Vec3(3, 0, 4), Vec3(0, 0, 12)}) {
        // Both share a name and a tag on purpose. The path "soldier" means the first one, at (3,
        // 0, 4), while "tag:enemy" covers both.
        GameObject& s = create_object("soldier");
        s.set_tag("enemy");
        s.transform().set_position(p);
    }
    // Only the second soldier wears a helmet.
    create_object("helmet", rt_find_last("soldier")).transform().set_local_position({0, 1.7f, 0});
    GameObject& turret = create_object("turret");
    turret.transform().set_position({10, 0, 10});
    // A turn of -90 degrees about Y takes +Z to -X, so the turret faces the target at (0, 0, 10).
    // The tree dump gives the same angle as 270.
    turret.transform().set_euler_angles({0, -90, 0});
    GameObject& box = create_object("box");
    // World scale multiplies down the tree: (2, 1, 0.5) times inner's (1, 3, 2) gives (2, 3, 1),
    // the value checked both by script and in the dump.
    box.transform().set_local_scale({2, 1, 0.5f});
    create_object("inner", &box).transform().set_local_scale({1, 3, 2});

    GameObject& logic = create_object("logic");
    logic.add<FieldLog>();
    GameObject& ui = make_canvas("ui");
    make_button("buy", ui, {-300, 0}, {200, 80}, "BUY").on_click.add(logic, "bought");
    // Made after BUY with the same centre and a larger size, so it lies on top and takes the
    // clicks meant for BUY. Swapping the two lines would change the hit tests.
    make_button("cover", ui, {-300, 0}, {300, 120}).on_click.add(logic, "covered");
    Text& clock = make_text("clock", ui, {0, 300}, {200, 50}, "00:09");
    clock.color = {1, 0, 0, 1};
    Image& bar = make_image("bar", ui, {0, 200}, {300, 20});
    bar.type = ImageType::filled;
    bar.set_fill_amount(0.25f);
    make_image("icon", ui, {300, 200}, {50, 50}, "star");
    // The fill is stored, but the image type is never set to filled, so the image is drawn whole.
    // "expect fill" must refuse it even though the stored number matches.
    make_image("plain", ui, {-300, 200}, {50, 50}).set_fill_amount(0.5f);
    // The slider hands its new value to FieldLog::volume, so each change leaves one event.
    make_slider("volume", ui, {0, -200}, {400, 30}).on_value_changed.add(&logic, "volume");
    make_slider("locked_slider", ui, {0, -280}, {400, 30}).set_interactable(false);

    // The beat state has a last argument that the idle state below lacks. The tests expect pulse
    // to count as animating and still not to, although both have an Animator with a state.
    create_object("pulse").add<Animator>().add_state("beat", 1, true, "pulse");
    create_object("still").add<Animator>().add_state("idle", 1, true);
    // Half a second long and not restarted, so it has ended by the time a script has waited 0.6
    // seconds.
    create_object("once").add<Animation>().add_clip("pop", 0.5f);

    GameObject& music = create_object("music");
    AudioSource& src = music.add<AudioSource>();
    // Looked up in the runtime's audio, so restart() has to add the clips before a script loads
    // this scene.
    src.clip = runtime().audio().clip("song");
    src.loop = true;
    src.volume = 0.4f;
    // Starts the song with the scene, so scripts can expect it to be playing without a command to
    // start it.
    src.play_on_awake = true;
    // Has no clip of its own and stays silent until a test plays a one-shot on it.
    create_object("fx").add<AudioSource>();
}

// The engine's commands plus one template, so an unknown template is answered with "templates:
// crate". The object is shared and const; tests that need more commands or a view turner change a
// copy.
const sc::Registry& field_commands() {
    static const sc::Registry r = [] {
        sc::Registry reg;
        sc::add_engine_commands(reg);
        reg.add_template(Prefab("crate", build_crate));
        return reg;
    }();
    return r;
}

struct Case {
    const char* script;
    const char* message;
};

struct ScenarioSenses : ::testing::Test {
    // Optional so that a test can throw the runtime away and build a new one in place. Pointers to
    // objects or components taken from the old one must not be used after that.
    std::optional<Runtime> runtime_;
    // Neither stream is cleared by restart() or between runs, so output piles up within a test. A
    // second dump has to be read from the second line.
    std::ostringstream out, notes;
    ScenarioSenses() { restart(); }
    Runtime& rt() { return *runtime_; }
    void restart() {
        FieldLog::events.clear();
        // The old runtime is gone before its successor is built, so no objects, clips or input
        // settings carry over. Anything a test sets on rt(), such as the screen size, has to be
        // set again after a restart.
        runtime_.reset();
        runtime_.emplace(RuntimeConfig{.log_echo = false});
        // The lengths matter to the sound test: beep lasts half a second, so a one-shot of it is
        // still heard after 0.4 seconds and over after 0.6.
        rt().audio().add_clip(std::make_shared<AudioClip>("song", 2.0f));
        rt().audio().add_clip(std::make_shared<AudioClip>("beep", 0.5f));
        rt().scenes().add("field", build_field);
        // Has neither camera nor tag, for the case where there is nothing to aim.
        rt().scenes().add("empty", [] { create_object("nothing_here"); });
    }
    // Each call makes a new runner over the same runtime. The scene therefore stays loaded from
    // one run to the next, and follow-up scripts can leave out the scene line, while line numbers
    // start again at 1.
    sc::Result run(std::string_view script, const sc::Registry& commands = field_commands()) {
        sc::Runner runner(rt(), commands);
        runner.set_output(out);
        runner.set_notes(notes);
        return runner.run(script);
    }
    // Each case from a fresh field: it fails (exit 1) with exactly that message.
    void expect_failures(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // This discards the runtime the test was using and leaves the field as the last case
            // left it. Tests call it last or restart afterwards.
            restart();
            sc::Result r = run(std::string("scene field\n") + c.script);
            // "failed" is the code for a well-formed script whose expectation does not hold. A
            // script that cannot be read, or that names an absent object, gives "malformed"
            // instead.
            EXPECT_EQ(r.exit_code, sc::failed) << c.script;
            EXPECT_EQ(r.message, c.message) << c.script;
        }
    }
};

TEST_F(ScenarioSenses, PositionsDirectionsDistancesAndScalesAreWorldValues) {
    // From target (0, 0, 10) to the first soldier (3, 0, 4) is sqrt(9 + 36), about 6.708, inside
    // 6.7 to 6.72. The helmet's height is its parent's 0 plus 1.7. Lines without a tolerance use
    // the defaults that the failure messages below spell out: 0.01 for positions and 2 degrees for
    // facing.
    sc::Result r = run(
        "scene field\n"
        "expect position target 0 0 10\n"
        "expect position soldier 3 0 4 0.001\n"
        "expect position */inner 0 0 0\n"
        "expect facing \"Main Camera\" 0 0 1\n"
        "expect facing turret -1 0 0 0.5\n"
        "expect facing turret target\n"
        "expect distance \"Main Camera\" tag:enemy 5 12\n"
        "expect distance target soldier 6.7 6.72\n"
        "expect position tag:enemy/helmet 0 1.7 12\n"
        "expect scale box/inner 2 3 1\n"
        "expect fov \"Main Camera\" 60\n");
    ASSERT_TRUE(r.ok()) << r.message;

    // The turret at (10, 0, 10) sees the first soldier along (-7, 0, -6), which is atan(6/7) =
    // 40.6013 degrees away from its own -X. Facing an object at the same place is refused because
    // there is no direction between the two.
    expect_failures({
        {"expect position target 0 0 9", "line 2: expected target at (0, 0, 9) (within 0.01), got (0, 0, 10), 1 away"},
        {"expect facing turret 0 0 1",
         "line 2: expected turret facing (0, 0, 1) (within 2 degrees), got facing (-1, 0, 0), 90 degrees off"},
        {"expect facing turret soldier",
         "line 2: expected turret facing soldier (within 2 degrees), got facing (-1, 0, 0), 40.6013 degrees off"},
        {"expect facing target target", "line 2: expected target and target apart, got both at (0, 0, 10)"},
        // A tag names every soldier; the failure says which pair is out of the band.
        {"expect distance \"Main Camera\" tag:enemy 0 10",
         "line 2: expected the distance from Main Camera to tag:enemy within 0 to 10, got 12 (Main Camera to soldier)"},
        {"expect scale box 1 1 1", "line 2: expected box scaled (1, 1, 1) (within 0.01), got (2, 1, 0.5)"},
        {"expect position tag:nobody 0 0 0", "line 2: expected an active object tagged nobody, got none"},
        {"expect position tag:enemy/boots 0 0 0", "line 2: expected an active object tagged enemy holding boots, got none"},
        {"expect fov \"Main Camera\" 40", "line 2: expected a field of view of 40 degrees at Main Camera, got 60"},
        {"expect fov target 40", "line 2: expected a camera at target, got none (no components)"},
    });
}

// Whether a path names an object is known once the scene is loaded, so these errors appear while
// running. They still count as malformed, which sets a mistyped path apart from a check that
// failed. "gone" is the exception: it is satisfied by an object that is absent.
TEST_F(ScenarioSenses, APathThatNamesNoObjectIsAScriptError) {
    for (const char* line : {"expect position ghost 0 0 0", "expect colour ghost 1 1 1 1", "click-at ghost",
                             "slide ghost 1", "expect active ghost yes", "destroy ghost"}) {
        restart();
        sc::Result r = run(std::string("scene field\n") + line);
        EXPECT_EQ(r.exit_code, sc::malformed) << line;
        EXPECT_EQ(r.message, "line 2: no object at ghost") << line;
    }
}

TEST_F(ScenarioSenses, AimTurnsTheViewTurnerOrElseTheMainCamera) {
    // The camera is at the origin, so aiming at (0, 5, 5) must leave it facing along (0, 1, 1), 45
    // degrees up. The tolerance of 0.1 degrees is tighter than the default of 2.
    sc::Result r = run(
        "scene field\n"
        "aim soldier\n"
        "expect facing \"Main Camera\" soldier 0.1\n"
        "aim-at 0 5 5\n"
        "expect facing \"Main Camera\" 0 1 1 0.1\n");
    ASSERT_TRUE(r.ok()) << r.message;

    // A look controller that takes the aim: the camera is left to it.
    std::vector<Vec3> turned;
    // A copy, so the turner does not leak into the registry shared by the other tests.
    sc::Registry with_turner = field_commands();
    // Returning true claims the aim, and the camera is then not turned. The lambda holds "turned"
    // by reference, so the vector has to outlive the runs that use this registry.
    with_turner.set_view_turner([&](Runtime&, Vec3 p) {
        turned.push_back(p);
        return true;
    });
    restart();
    r = run("scene field\naim target\nexpect facing \"Main Camera\" 0 0 1\naim-at 1 2 3", with_turner);
    ASSERT_TRUE(r.ok()) << r.message;
    // Both forms reach the turner as a world point: "aim target" as the target's position,
    // "aim-at" as the numbers given. The size is asserted because the elements are indexed next.
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0], Vec3(0, 0, 10));
    EXPECT_EQ(turned[1], Vec3(1, 2, 3));
    // A program keeps the registry it was read with, whichever runner runs it (the window's).
    turned.clear();
    restart();
    std::vector<std::string> errors;
    sc::Program program = sc::compile("scene field\naim target", with_turner, errors);
    ASSERT_TRUE(errors.empty());
    // Built with the engine's own registry, which was given no turner here. The turner still
    // receives the one aim, because it came in with the compiled program.
    sc::Runner plain(rt(), sc::Registry::engine());
    r = plain.run(program);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(turned.size(), 1u);
    // One that has no view in this scene passes the aim on to the camera.
    with_turner.set_view_turner([](Runtime&, Vec3) { return false; });
    restart();
    r = run("scene field\naim soldier\nexpect facing \"Main Camera\" soldier 0.1", with_turner);
    EXPECT_TRUE(r.ok()) << r.message;

    restart();
    r = run("scene empty\naim-at 1 1 1");
    EXPECT_EQ(r.message, "line 2: expected a main camera to aim (an active object tagged MainCamera), got none");
    // The camera stands at (0, 0, 0), so this point gives it no direction to turn to.
    expect_failures({{"aim-at 0 0 0", "line 2: expected a point away from the camera, got the camera's own position (0, 0, 0)"}});
}

TEST_F(ScenarioSenses, ColoursPicturesFillsAndAnimationAreWhatIsDrawn) {
    // The second colour line is 0.01 off in two channels and must still pass, so the default
    // tolerance covers such a gap. The bar is an image without a picture, which "none" matches.
    // After 0.6 seconds the half-second clip on "once" is over while pulse goes on.
    sc::Result r = run(
        "scene field\n"
        "expect colour ui/clock 1 0 0 1\n"
        "expect colour ui/clock 0.99 0.01 0 1\n"
        "expect sprite ui/icon star\n"
        "expect sprite ui/bar none\n"
        "expect fill ui/bar 0.25\n"
        "expect animating pulse yes\n"
        "expect animating still no\n"
        "expect animating once yes\n"
        "seconds 0.6\n"
        "expect animating once no\n"
        "expect animating pulse yes\n");
    ASSERT_TRUE(r.ok()) << r.message;

    // Each message says what was found as well as what was wanted, down to the components on an
    // object that has no image or text, so a failing script can be understood without opening the
    // scene.
    expect_failures({
        {"expect colour ui/clock 1 1 1 1", "line 2: expected colour (1, 1, 1, 1) at ui/clock, got (1, 0, 0, 1)"},
        {"expect colour target 1 1 1 1", "line 2: expected an image or text at target, got none (no components)"},
        {"expect sprite ui/icon moon", "line 2: expected picture \"moon\" at ui/icon, got \"star\""},
        {"expect sprite ui/icon none", "line 2: expected no picture at ui/icon, got \"star\""},
        {"expect fill ui/bar 0.5", "line 2: expected fill 0.5 at ui/bar, got 0.25"},
        {"expect fill ui/plain 0.5",
         "line 2: expected a filled image at ui/plain, got a simple image (drawn whole; its fill 0.5 is not shown)"},
        {"expect animating still yes", "line 2: expected still animating, got it still (components: Animator)"},
        {"expect animating pulse no", "line 2: expected pulse still, got it animating (Animator)"},
    });
}

TEST_F(ScenarioSenses, ASoundPlaysOnlyWhenItCanBeHeard) {
    sc::Result r = run(
        "scene field\n"
        "expect sound song playing\n"
        "expect volume music 0.4\n"
        "expect sound beep silent\n"
        "dump sounds\n");
    ASSERT_TRUE(r.ok()) << r.message;
    auto sounds = nlohmann::json::parse(out.str());
    // The fx source is not listed, since it has played nothing. The count is asserted because the
    // first entry is read next.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "song");
    EXPECT_EQ(sounds[0]["source"], "music");
    // The source holds 0.4 as a float, which widened to double is not equal to 0.4. The exact
    // comparison therefore needs the dump to write the short decimal.
    EXPECT_EQ(sounds[0]["volume"], 0.4);
    EXPECT_EQ(sounds[0]["muted"], false);
    EXPECT_EQ(sounds[0]["playing"], true);

    // The source changes after the clip started: muted, turned to 0, switched off.
    AudioSource* music = rt().find_path("music")->get<AudioSource>();
    // Changed directly on the live component. The next script has no scene line, because loading
    // the field again would build a new, unmuted source.
    music->mute = true;
    r = run("expect sound song silent\nexpect volume music 0\ndump sounds\nexpect sound song playing");
    EXPECT_EQ(r.message, "line 4: expected clip song playing, got it silent (music muted)");
    std::istringstream lines(out.str());
    std::string line;
    // The stream still holds the first run's dump as its first line. The second read replaces it
    // with the new one.
    std::getline(lines, line);
    std::getline(lines, line);
    auto now = nlohmann::json::parse(line);
    EXPECT_EQ(now[0]["muted"], false) << "as it started";
    EXPECT_EQ(now[0]["muted_now"], true);
    r = run("expect volume music 0.4");
    // A muted source counts as volume 0 whatever its setting, and the message gives both so that
    // the reason is clear.
    EXPECT_EQ(r.message, "line 1: expected volume 0.4 at music, got 0 (muted; its volume is 0.4)");
    // Undone before the volume goes to 0, so the next message can blame the volume alone.
    music->mute = false;
    music->volume = 0;
    r = run("expect sound song playing");
    EXPECT_EQ(r.message, "line 1: expected clip song playing, got it silent (music at volume 0)");
    // The volume is still 0 here, yet the message becomes "not sounding": a source that is
    // switched off is reported as such ahead of its volume.
    music->game_object().set_active(false);
    r = run("expect sound song playing");
    EXPECT_EQ(r.message, "line 1: expected clip song playing, got it silent (not sounding)");

    // A one-shot sounds for its length, then falls silent.
    AudioSource* fx = rt().find_path("fx")->get<AudioSource>();
    // The pointer remains valid over several runs because nothing restarts in between. The script
    // waits 0.4 seconds, inside the clip's 0.5, then 0.2 more, which makes 0.6 and is past its
    // end.
    fx->play_one_shot(rt().audio().clip("beep"), 0.5f);
    r = run("expect sound beep playing\nseconds 0.4\nexpect sound beep playing\nseconds 0.2\nexpect sound beep silent");
    EXPECT_TRUE(r.ok()) << r.message;
    fx->play_one_shot(rt().audio().clip("beep"), 0.5f);
    r = run("expect sound beep silent");
    EXPECT_EQ(r.message, "line 1: expected clip beep silent, got it playing on fx at volume 0.5");
}

TEST_F(ScenarioSenses, AClickLandsOnWhatLiesOnTop) {
    // A path stands for the centre of its element: BUY is 300 left of the middle of a 1280 by 720
    // picture, so 640 - 300 = 340 across and 360 up. The cover shares that centre. The point
    // (1270, 700) lies clear of the controls, so its click reaches game code but no button.
    sc::Result r = run(
        "scene field\n"
        "expect hit ui/buy ui/cover\n"
        "expect hit 1270 700 nothing\n"
        "click-at ui/buy\n"
        "click-at 1270 700\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // The cover takes the click meant for BUY (in the input phase of the release's frame).
    EXPECT_EQ(FieldLog::events,
              (std::vector<std::string>{"began 340,360", "covered", "ended 340,360", "began 1270,700", "ended 1270,700"}));

    // The last case names an object that exists but has no place in the interface, so there is no
    // point to press. That is a failure, not a malformed script.
    expect_failures({
        {"expect hit ui/buy ui/buy", "line 2: expected a click at (340, 360) to land on ui/buy, got ui/cover"},
        {"expect hit 1270 700 ui/cover", "line 2: expected a click at (1270, 700) to land on ui/cover, got nothing"},
        {"expect hit ui/cover nothing", "line 2: expected a click at (340, 360) to land on nothing, got ui/cover"},
        {"touch target", "line 2: expected an interface element at target, got none (no components)"},
    });
}

TEST_F(ScenarioSenses, ClicksReachImmediateModeButtonsLikeTheWindowsMouse) {
    // "Go" is drawn at 10..110 x 10..50 from the top left: canvas y 670..710.
    sc::Result r = run("scene field\nclick-at 60 690\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // Searched for rather than compared as a whole list, since the same click also logs its touch
    // phases.
    EXPECT_NE(std::find(FieldLog::events.begin(), FieldLog::events.end(), "go"), FieldLog::events.end());
}

TEST_F(ScenarioSenses, TouchesDragsAndSwipesArriveAsTheWindowsPointerWould) {
    // The drag covers 200 pixels in 4 frames, 50 at a time, and is released where it ended. The
    // swipe runs 300 pixels through the middle, from 640 + 150 = 790 to 490, in six steps of 50.
    sc::Result r = run(
        "scene field\n"
        "frames 1\n"
        "touch 100 200 3\n"
        "drag 100 100 300 100 4\n"
        "swipe left\n");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(FieldLog::events, (std::vector<std::string>{
                                    "began 100,200", "ended 100,200",                                       // touch
                                    "began 100,100", "moved 150,100", "moved 200,100", "moved 250,100",     // drag
                                    "moved 300,100", "ended 300,100",                                       //
                                    "began 790,360", "moved 740,360", "moved 690,360", "moved 640,360",     // swipe
                                    "moved 590,360", "moved 540,360", "moved 490,360", "ended 490,360"}));

    // A larger window: the same canvas point is another screen pixel, and still on the cover.
    restart();
    // 1920 / 1280 = 1.5, so canvas point (640, 360) becomes pixel (960, 540), and BUY's centre at
    // 340 becomes 510. It is set after the restart because the new runtime brings new input.
    rt().input().set_screen_size({1920, 1080});
    r = run("scene field\nframes 1\ntouch 640 360\nexpect hit ui/buy ui/cover\nclick-at ui/buy");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(FieldLog::events[0], "began 960,540");
    // Index 1 is the touch's "ended", so index 2 is where the click begins.
    EXPECT_EQ(FieldLog::events[2], "began 510,540");
    EXPECT_NE(std::find(FieldLog::events.begin(), FieldLog::events.end(), "covered"), FieldLog::events.end());

    // With the pointer captured for mouse look, presses land at the crosshair and the
    // interface takes none.
    restart();
    rt().input().set_pointer_locked(true);
    r = run("scene field\nframes 1\ntouch 100 100\nexpect hit ui/cover nothing\nclick-at ui/cover\nexpect hit 1 1 ui/cover");
    EXPECT_EQ(r.message, "line 6: expected a click at (1, 1) to land on ui/cover, got nothing (the pointer is captured)");
    EXPECT_EQ(FieldLog::events[0], "began 640,360");
    EXPECT_EQ(std::find(FieldLog::events.begin(), FieldLog::events.end(), "covered"), FieldLog::events.end());
}

TEST_F(ScenarioSenses, SlidersMoveAsADragWouldAndFireTheirChange) {
    // Three slides but two events: the second asks for the value the slider already has. The last
    // goes to the bottom of the range and has to fire as well.
    sc::Result r = run("scene field\nslide ui/volume 0.75\nslide ui/volume 0.75\nslide ui/volume 0\n");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(FieldLog::events, (std::vector<std::string>{"volume 0.75", "volume 0.00"})) << "no change, no event";
    EXPECT_FLOAT_EQ(rt().find_path("ui/volume")->get<Slider>()->value(), 0);

    // A value outside the range is refused rather than clamped, and a locked slider gives a
    // failure rather than a slide that silently does nothing.
    expect_failures({
        {"slide ui/volume 2", "line 2: expected a value within 0 to 1 for the slider at ui/volume, got 2"},
        {"slide ui/locked_slider 0.5", "line 2: expected the slider at ui/locked_slider movable, got it not interactable"},
        {"slide ui/clock 0.5", "line 2: expected a slider at ui/clock, got none (components: RectTransform, Text)"},
    });
}

TEST_F(ScenarioSenses, TextsAreCapturedPrintedAndComparedLater) {
    sc::Result r = run(
        "scene field\n"
        "capture text ui/clock c\n"
        "expect captured c 00:09\n"
        "expect captured c unchanged\n"
        "expect text-matches ui/clock \"00:0[0-9]\"\n"
        "expect no-log never\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // Shows that a capture is printed with its name and quoted text, and that the expectations
    // which pass print nothing.
    EXPECT_EQ(out.str(), "capture c \"00:09\"\n");

    // Set between runs. The scripts below have no scene line, because loading the field would put
    // the clock back to 00:09.
    rt().find_path("ui/clock")->get<Text>()->text = "00:08";
    rt().log().write("boom here");
    // Captures live for one run of a script, so each script below captures first.
    struct Later {
        const char* script;
        const char* message;
    } cases[] = {
        {"capture text ui/clock c\nexpect captured c 00:09", "line 2: expected c = \"00:09\", got \"00:08\" (from ui/clock)"},
        {"capture text ui/clock c\nexpect captured c changed",
         "line 2: expected the text at ui/clock changed from \"00:08\", got it unchanged"},
        {"expect text-matches ui/clock \"1.*\"", "line 1: expected text matching \"1.*\" at ui/clock, got \"00:08\""},
        {"expect text-matches ui/clock \"0:08\"", "line 1: expected text matching \"0:08\" at ui/clock, got \"00:08\""},
        {"expect no-log boom", "line 1: expected no log line containing \"boom\", got \"boom here\""},
    };
    // "0:08" occurs inside "00:08" and still must not match, so the expression has to cover the
    // whole text. A script that wants part of it must allow for the rest.
    for (auto& c : cases) {
        r = run(c.script);
        EXPECT_EQ(r.exit_code, sc::failed) << c.script;
        EXPECT_EQ(r.message, c.message);
    }
    // Sending "bought" just adds an event and leaves the clock alone, so the capture still holds.
    // Here the expected text is quoted; the earlier scripts give it bare, and both work.
    r = run("capture text ui/clock c\nsend logic bought\nexpect captured c unchanged\nexpect captured c \"00:08\"");
    EXPECT_TRUE(r.ok()) << r.message;
    r = run("capture text ui/clock c\nexpect text ui/clock 00:08");
    EXPECT_TRUE(r.ok()) << r.message;
}

TEST_F(ScenarioSenses, ACaptureChangedByTheGameIsSeenAsChanged) {
    // The clock changes between the capture and the check, by the game's own hand.
    sc::Registry commands = field_commands();
    // The outer lambda turns the line's arguments into a step; the inner one is that step. The
    // clock has to be changed in the inner one, since it is the one handed the context that leads
    // to the runtime.
    commands.add({"tick", "tick", "the clock shows 00:08", 0, 0, [](const sc::Args&) -> sc::Step {
                      return [](sc::Context& ctx) { ctx.runtime().find_path("ui/clock")->get<Text>()->text = "00:08"; };
                  }});
    sc::Result r = run("scene field\ncapture text ui/clock c\ntick\nexpect captured c changed\nexpect captured c unchanged",
                       commands);
    EXPECT_EQ(r.message, "line 5: expected the text at ui/clock still \"00:09\", got \"00:08\"");
}

TEST_F(ScenarioSenses, ReachabilityAndWallClockWaits) {
    sc::Result r = run("internet off");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_FALSE(rt().app().internet_reachable());
    r = run("internet on");
    EXPECT_TRUE(rt().app().internet_reachable());

    // A steady clock, because a system clock adjusted during the wait could make the measured time
    // too short.
    auto t0 = std::chrono::steady_clock::now();
    r = run("wait-real 0.2");
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_GE(wall, 0.2);
    // Paced frames: about one per 1/60 s of wall time, never more.
    EXPECT_GE(rt().time().frame_count(), 1u);
    // 0.2 seconds at 60 frames per second is 12 frames, and 14 leaves a little room. The lower
    // bound is just 1 because a busy machine may fit in far fewer, and for the same reason the
    // wall time has no upper bound.
    EXPECT_LE(rt().time().frame_count(), 14u);
}

TEST_F(ScenarioSenses, TemplatesAreSpawnedAndObjectsDestroyed) {
    // The second crate becomes a child of target and sits at its position, so the crates are 10
    // and 0 away from target, both within the band. Destroying target takes that child with it but
    // leaves the first crate, and both results are visible at once, without a frame in between.
    sc::Result r = run(
        "scene field\n"
        "spawn crate\n"
        "expect active crate(Clone) yes\n"
        "spawn crate target\n"
        "expect position target/crate(Clone) 0 0 10\n"
        "expect distance tag:crate target 0 10\n"
        "destroy target\n"
        "expect active target gone\n"
        "expect active target/crate(Clone) gone\n"
        "expect active crate(Clone) yes\n"
        "frames 1\n"
        "destroy crate(Clone)\n"
        "expect active tag:crate gone\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // Asks the runtime directly, so the test does not rest on the script's own idea of "gone".
    EXPECT_EQ(rt().find_with_tag("crate"), nullptr);
    expect_failures({{"expect active target gone", "line 2: expected target gone, got it active"}});
    restart();
    r = run("spawn barrel");
    EXPECT_EQ(r.exit_code, sc::malformed);
    // Template names are checked against the registry when the script is read, so no scene is
    // needed and the code is "malformed".
    EXPECT_EQ(r.message, "line 1: no template 'barrel' (templates: crate)");
}

TEST_F(ScenarioSenses, TheTreeDumpCarriesWorldPlacement) {
    sc::Result r = run("scene field\ndump tree");
    ASSERT_TRUE(r.ok()) << r.message;
    auto tree = nlohmann::json::parse(out.str());
    // These point into the parsed tree, which must therefore stay alive and unchanged while they
    // are used.
    const nlohmann::json *turret = nullptr, *box = nullptr;
    // Looks at the top level only. Inner is reached through the children of box.
    for (auto& o : tree) {
        if (o["name"] == "turret") turret = &o;
        if (o["name"] == "box") box = &o;
    }
    // Both pointers are followed below, so a missing object has to end the test here.
    ASSERT_TRUE(turret && box);
    EXPECT_EQ((*turret)["position"], nlohmann::json::array({10, 0, 10}));
    // Built with -90 degrees and dumped as 270, the same turn. JSON numbers are compared by value,
    // so whole numbers here match the dump's floats.
    EXPECT_EQ((*turret)["rotation"], nlohmann::json::array({0, 270, 0}));
    EXPECT_EQ((*box)["scale"], nlohmann::json::array({2, 1, 0.5}));
    // The child's entry carries its world scale, as the script checks do. Its local scale would be
    // (1, 3, 2).
    EXPECT_EQ((*box)["children"][0]["scale"], nlohmann::json::array({2, 3, 1}));
    EXPECT_EQ((*box)["children"][0]["active"], true);
}

}  // namespace
