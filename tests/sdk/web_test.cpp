// Web requests against a loopback server the test starts: text and pictures arrive without a
// poll ever waiting on the network; errors, time-outs, size limits, redirects and schemes are
// refused with a result and a reason; a request nobody holds any more is cancelled.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/runtime.hpp"
#include "loopback_server.hpp"
#include "sdk/web.hpp"

namespace {

using sdk::WebResult;
using sdk_test::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Runs the shared web client against a local server whose routes each test sets up, with small
// reddish pictures encoded in memory as bodies. A request makes progress through
// sdk::web().poll(), so the fixture's finish() polls in a loop as a game's frames would and notes
// the longest single poll. fetch() joins asking and finishing for tests that care about the
// outcome alone. The limits travel with each request, so a test can tighten or loosen the
// fixture's copy before asking. The last test calls the picture check and decoder directly,
// without a server.
std::string encode(bool png, int w, int h) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < px.size(); i += 3) {
        px[i] = 200;  // a reddish picture, so a decoded pixel can be checked
        px[i + 1] = 40;
        px[i + 2] = 30;
    }
    std::string out;
    // The stb writer may deliver its output in several pieces, so the sink appends to the string
    // instead of assigning it.
    auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); };
    if (png)
        stbi_write_png_to_func(sink, &out, w, h, 3, px.data(), w * 3);
    else
        stbi_write_jpg_to_func(sink, &out, w, h, 3, px.data(), 90);
    return out;
}

struct WebTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    LoopbackServer server;
    sdk::WebLimits limits{.connect_timeout_ms = 2000, .total_timeout_ms = 5000, .max_bytes = 4096, .max_image_side = 512};
    double longest_poll_ms = 0;

    // Polls until the request is done (or 10 s pass), as the frames would.
    void finish(const sdk::WebRequestPtr& request) {
        // The deadline keeps a request that never completes from hanging the whole run; the
        // caller's own checks then fail on the unfinished request.
        const auto give_up = Clock::now() + std::chrono::seconds(10);
        while (!request->done() && Clock::now() < give_up) {
            const auto t0 = Clock::now();
            sdk::web().poll();
            // The clock covers poll() alone, not the sleep after it, so the figure tells how long
            // a frame would have been held up.
            longest_poll_ms = std::max(longest_poll_ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    sdk::WebRequestPtr fetch(const std::string& path, bool image = false) {
        auto r = sdk::web().get(server.url(path), image, limits);
        finish(r);
        return r;
    }
};

TEST_F(WebTest, TextArrivesInALaterPollAndNoPollWaitsForTheServer) {
    // The answer is held back 600 ms, well over the 250 ms allowed for a poll below, so a poll
    // that waited for it would be noticed.
    server.route("/list", {.body = "com.a,Alpha,com.b,Beta", .delay_ms = 600});
    auto request = sdk::web().get(server.url("/list"), false, limits);
    EXPECT_FALSE(request->done());  // asking never waits either
    EXPECT_EQ(sdk::web().in_flight(), 1u);
    finish(request);
    ASSERT_EQ(request->result, WebResult::ok) << request->error;
    EXPECT_EQ(request->http_code, 200);
    EXPECT_EQ(request->body, "com.a,Alpha,com.b,Beta");
    EXPECT_EQ(sdk::web().in_flight(), 0u);
    EXPECT_LT(longest_poll_ms, 250.0) << "a poll waited on the network";
}

TEST_F(WebTest, FailuresEndWithAResultAndAReason) {
    const std::string big(5000, 'x');  // the limit is 4096 bytes
    server.route("/missing", {.status = 404});
    server.route("/broken", {.status = 500, .body = "oops"});
    server.route("/big", {.body = big});
    server.route("/big_chunked", {.body = big, .chunked = true});
    server.route("/slow", {.body = "late", .delay_ms = 3000});
    server.route("/loop", {.status = 302, .headers = {"Location: /loop"}});
    server.route("/to_file", {.status = 302, .headers = {"Location: file:///etc/passwd"}});
    server.route("/moved", {.status = 302, .headers = {"Location: /list"}});
    server.route("/list", {.body = "here"});
    // The reason is looked for as a part of the error text, so the wording around it may change
    // without breaking the test.
    struct Case {
        const char* path;
        WebResult result;
        const char* reason;  // a part of the error text
    } cases[] = {
        {"/missing", WebResult::http_error, "HTTP 404"},
        {"/broken", WebResult::http_error, "HTTP 500"},
        {"/big", WebResult::too_large, "larger than 4096 bytes"},
        {"/big_chunked", WebResult::too_large, "larger than 4096 bytes"},  // no length said in advance
        {"/slow", WebResult::network_error, "timed out"},
        {"/loop", WebResult::network_error, "redirect"},
        {"/to_file", WebResult::network_error, ""},
        {"/moved", WebResult::ok, ""},
    };
    // 400 ms is far below the 3000 ms delay of /slow, so that case times out quickly; the other
    // routes have to finish within the same time.
    limits.total_timeout_ms = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(c.path);
        EXPECT_EQ(r->result, c.result) << sdk::to_string(r->result) << ": " << r->error;
        EXPECT_NE(r->error.find(c.reason), std::string::npos) << r->error;
        // A failed request hands over no partial data: the body stays empty even where the server
        // sent "oops" or the first part of 5000 bytes.
        if (c.result == WebResult::ok) EXPECT_EQ(r->body, "here");
        else EXPECT_TRUE(r->body.empty());
    }
    EXPECT_LE(server.requests("/loop"), 4);  // the first answer and at most three redirects
    EXPECT_EQ(server.requests("/list"), 1);  // /moved arrived there; /to_file went nowhere
}

TEST_F(WebTest, OnlyHttpAndHttpsAreFetchedAndARefusedPortIsANetworkError) {
    // Besides foreign schemes the list has an address with no scheme at all, which is refused
    // rather than taken as http.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "127.0.0.1/list",
                            "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        auto r = sdk::web().get(url, false, limits);
        // Refused at once, before anything goes out.
        ASSERT_TRUE(r->done());
        EXPECT_EQ(r->result, WebResult::network_error);
        EXPECT_EQ(r->error, "only http and https addresses are fetched");
    }
    EXPECT_EQ(sdk::web().in_flight(), 0u);
    // This address passes the scheme check and fails at the connection instead, so unlike those
    // above it has to be polled to its end.
    auto refused = sdk::web().get("HTTP://127.0.0.1:1/", false, limits);  // the scheme in any case
    finish(refused);
    EXPECT_EQ(refused->result, WebResult::network_error);
    EXPECT_FALSE(refused->error.empty());
}

TEST_F(WebTest, PicturesAreCheckedThenDecodedOffTheFrame) {
    const std::string jpeg = encode(false, 64, 32);
    server.route("/ok.png", {.body = encode(true, 40, 20)});
    server.route("/ok.jpg", {.body = jpeg});
    // The first half still starts like a JPEG, so the refusal has to come from noticing the
    // missing end and not from an unknown format.
    server.route("/cut.jpg", {.body = jpeg.substr(0, jpeg.size() / 2)});
    server.route("/huge.png", {.body = encode(true, 600, 2)});  // wider than the 512 allowed
    server.route("/many.png", {.body = encode(true, 400, 400)});  // more pixels than the budget
    server.route("/text.png", {.body = "<html>not a picture</html>"});
    server.route("/empty.png", {.body = ""});
    // One MiB leaves room for the encoded pictures, so that the picture checks and not the byte
    // limit decide the cases below.
    limits.max_bytes = 1 << 20;
    // 400 x 400 is 160000 pixels, over this budget though within the 512 side; 600 x 2 is 1200
    // pixels, within the budget but too wide. Each picture thus breaks one limit.
    limits.max_image_pixels = 100000;

    auto png = fetch("/ok.png", true);
    ASSERT_EQ(png->result, WebResult::ok) << png->error;
    ASSERT_TRUE(png->image);
    EXPECT_EQ(png->image->width, 40);
    EXPECT_EQ(png->image->height, 20);
    // The picture was encoded with three channels; the decoder widens it to four, so 40 x 20
    // pixels take 3200 bytes.
    ASSERT_EQ(png->image->rgba.size(), 40u * 20 * 4);
    EXPECT_EQ(png->image->rgba[0], 200);
    EXPECT_EQ(png->image->rgba[3], 255);  // opaque
    auto jpg = fetch("/ok.jpg", true);
    ASSERT_EQ(jpg->result, WebResult::ok) << jpg->error;
    EXPECT_EQ(jpg->image->width, 64);
    // JPEG is lossy, so the red value may stray a little from 200; the PNG above has to match
    // exactly.
    EXPECT_NEAR(jpg->image->rgba[0], 200, 8);

    struct Case {
        const char* path;
        const char* reason;
    } refused[] = {
        {"/cut.jpg", "cut short"},
        {"/huge.png", "600 x 2, larger than 512 x 512"},
        {"/many.png", "400 x 400, more than its budget of 100000 pixels"},
        {"/text.png", "not a JPEG or PNG picture"},
        {"/empty.png", "empty"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path);
        auto r = fetch(c.path, true);
        EXPECT_EQ(r->result, WebResult::bad_image);
        EXPECT_NE(r->error.find(c.reason), std::string::npos) << r->error;
        EXPECT_FALSE(r->image);
    }
    EXPECT_EQ(sdk::web().in_flight(), 0u);
}

TEST_F(WebTest, ARequestNobodyHoldsIsCancelledAndResetCancelsTheRest) {
    server.route("/drip", {.body = std::string(4000, 'd'), .drip_ms = 20});  // about 5 s in all
    auto dropped = sdk::web().get(server.url("/drip"), false, limits);
    // Both waiting loops share this deadline, so together they take at most about three seconds.
    const auto give_up = Clock::now() + std::chrono::seconds(3);
    while (server.requests("/drip") == 0 && Clock::now() < give_up) sdk::web().poll();
    // The server has seen the request by now, so letting go of the test's pointer interrupts a
    // transfer under way; the next poll has to notice.
    dropped.reset();
    sdk::web().poll();
    EXPECT_EQ(sdk::web().in_flight(), 0u);
    while (server.hung_up() == 0 && Clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // An in-flight count of zero could mean the client merely forgot the transfer; the server
    // seeing the connection close shows that it really ended.
    EXPECT_EQ(server.hung_up(), 1) << "the transfer went on after its request was dropped";

    auto kept = sdk::web().get(server.url("/drip"), false, limits);
    sdk::web().poll();
    sdk::web().reset();
    // The test still holds this request, so the reset must mark the object itself as cancelled for
    // its holder to learn of it.
    EXPECT_EQ(kept->result, WebResult::cancelled);
    EXPECT_EQ(sdk::web().in_flight(), 0u);
    // The client works again after a reset.
    server.route("/after", {.body = "fine"});
    EXPECT_EQ(fetch("/after")->body, "fine");
}

TEST(WebImages, CheckAndDecodeRefuseWhatCannotBeShown) {
    const std::string png = encode(true, 8, 8);
    // The picture is 8 x 8, or 64 pixels, so both limits are met exactly and count as allowed; one
    // less on either, 7 or 63, refuses it.
    EXPECT_EQ(sdk::Web::check_image(png, 8, 64), "");
    EXPECT_NE(sdk::Web::check_image(png, 7, 64), "");
    EXPECT_NE(sdk::Web::check_image(png, 8, 63), "");
    auto image = sdk::Web::decode_image(png, 8, 64);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba.size(), 8u * 8 * 4);
    // decode_image applies the limits itself, so a caller that did not run check_image first is
    // refused as well.
    EXPECT_FALSE(sdk::Web::decode_image(png, 7, 64));
    EXPECT_FALSE(sdk::Web::decode_image(png, 8, 63));
    // A PNG whose body is damaged after a sound header passes the check but not the decoder.
    std::string damaged = png;
    // The PNG signature and its IHDR chunk fill the first 33 bytes, so damage from byte 40 on
    // leaves the stated size readable and spoils the pixel data.
    for (std::size_t i = 40; i < damaged.size(); ++i) damaged[i] = 'x';
    EXPECT_FALSE(sdk::Web::decode_image(damaged, 8, 64));
}

}  // namespace
