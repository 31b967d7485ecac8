// The download service against a small web server on the loopback address: the game list, the
// icon sheet cut into 16 tiles and the full-screen pictures; a slow answer, a missing file, a
// cut-off picture and a 10,000 x 10,000 picture are refused and the built-in content stays. The
// longest frame is measured while downloads complete and pictures are decoded. Pictures above
// the pixel budget of their use are refused from their header.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "game/services/Get_Data_From_Server.hpp"
#include "sdk/web.hpp"
#include "services_fixture.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using game::Get_Data_From_Server;

std::string jpeg(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7 % 251);
    std::string out;
    stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append((char*)data, size); },
                           &out, w, h, 3, px.data(), 80);
    return out;
}

// A PNG whose header claims the size; only the header is there (enough for the size check).
std::string png_header(unsigned w, unsigned h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](unsigned v) { for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xFF)); };
    std::string ihdr = "IHDR";
    for (unsigned v : {w, h}) for (int i = 3; i >= 0; --i) ihdr.push_back(char((v >> (8 * i)) & 0xFF));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    be32(13);
    s += ihdr;
    unsigned crc = 0xFFFFFFFF;
    for (unsigned char c : ihdr) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    be32(~crc);
    return s;
}

std::string game_list() {
    std::string s;
    for (int i = 1; i <= 16; ++i) s += (i == 1 ? " com.pub.first\n" : "com.pub.game" + std::to_string(i)) + ",Game " + std::to_string(i) + ",";
    for (int j = 1; j <= 5; ++j) s += "com.pub.promo" + std::to_string(j) + "&x=1,";
    return s;
}

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

struct Server {
    fs::path root = fs::temp_directory_path() / ("ws_promo_" + std::to_string(::getpid()));
    pid_t pid = 0;
    int port = 0;
    Server() {
        fs::remove_all(root);
        std::string list = game_list();
        std::string sheet = jpeg(512, 512);
        for (const char* pkg : {"good.pkg", "huge.pkg", "cut.pkg", "slow.pkg", "odd.pkg"}) put(root / pkg / "compaign.html", list);
        put(root / "good.pkg/ads.jpg", sheet);
        put(root / "huge.pkg/ads.jpg", png_header(10000, 10000));
        put(root / "cut.pkg/ads.jpg", sheet.substr(0, sheet.size() / 2));
        put(root / "slow.pkg/ads.jpg", sheet);
        put(root / "odd.pkg/ads.jpg", jpeg(302, 202));  // does not cut into a 4 x 4 grid
        put(root / "short.pkg/compaign.html", "com.a,Alpha,com.b,Beta,com.c");  // stops at the missing name
        for (int r = 1; r <= 5; ++r) put(root / "inst" / (std::to_string(r) + ".jpg"), jpeg(640, 360));
        // Under big/: a sheet within the side limit but over the icons' budget, and promotions
        // of 4096 x 4096 (a few bytes of header claim 64 MB of pixels).
        put(root / "big/good.pkg/compaign.html", list);
        put(root / "big/good.pkg/ads.jpg", png_header(2048, 2048));
        for (int r = 1; r <= 5; ++r) put(root / "big/inst" / (std::to_string(r) + ".jpg"), png_header(4096, 4096));
        fs::path port_file = root / "port";
        std::string script = std::string(WS_SOURCE_DIR) + "/tests/game/services/data/promo_server.py";
        std::string r = root.string(), p = port_file.string();
        char* argv[] = {(char*)"python3", script.data(), r.data(), p.data(), nullptr};
        if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) != 0) pid = 0;
        for (int i = 0; i < 500 && pid && !fs::exists(port_file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(port_file) >> port;
    }
    ~Server() {
        if (pid) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(root);
    }
};

struct DownloadTest : ServicesFixture {
    static inline Server* server = nullptr;
    static void SetUpTestSuite() { server = new Server; }
    static void TearDownTestSuite() { delete server; }
    double longest_frame_ms = 0;

    Get_Data_From_Server& service() { return *ads->get<Get_Data_From_Server>(); }
    void serve(const std::string& package, const std::string& folder = "") {
        ASSERT_NE(server->port, 0) << "the test server did not start";
        sdk::settings().set("publisher.site_root_override", "http://127.0.0.1:" + std::to_string(server->port) + "/" + folder);
        sdk::settings().set("web.total_timeout_ms", "800");
        rt.app().set_identifier(package);
        load();
    }
    // Frames until `done` or 10 s of wall clock; each frame's own time is measured.
    void run_until(const std::function<bool()>& done) {
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            auto t0 = std::chrono::steady_clock::now();
            rt.frame(1.0 / 60);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longest_frame_ms = std::max(longest_frame_ms, ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool settled() { return rt.find_of_type<Get_Data_From_Server>() && sdk::web().in_flight() == 0 && rt.routine_count() == 0; }
};

TEST_F(DownloadTest, ListSheetAndPictureArriveWithoutALongFrame) {
    serve("good.pkg");
    run_until([&] { return service().NativeIconGot && Get_Data_From_Server::inst_counter == 1; });
    auto& s = service();
    ASSERT_TRUE(s.LinksGot);
    ASSERT_TRUE(s.NativeIconGot);
    EXPECT_EQ(s.native_names[1], "Game 1");
    EXPECT_EQ(s.native_links[1], "https://play.google.com/store/apps/details?id=com.pub.first");
    EXPECT_EQ(s.native_links[16], "https://play.google.com/store/apps/details?id=com.pub.game16");
    // Downloaded identifiers go into the link percent-encoded.
    EXPECT_EQ(s.inst_links[1], "https://play.google.com/store/apps/details?id=com.pub.promo5%26x%3D1");
    for (int k = 1; k <= 16; ++k) {
        ASSERT_TRUE(s.native_images[k]);
        EXPECT_EQ(s.native_images[k].w, 128);
        EXPECT_EQ(s.native_images[k].x, (k - 1) % 4 * 128);
        EXPECT_EQ(s.native_images[k].y, (k - 1) / 4 * 128);
    }
    EXPECT_EQ(s.NativeGamesDownloaded, 2);
    ASSERT_TRUE(s.Selected_Inst_images[1]);
    EXPECT_EQ(s.Selected_Inst_images[1]->width, 640);
    EXPECT_EQ(s.Selected_inst_links[1], s.inst_links[6 - s.PreRandVal]);
    std::printf("longest frame while downloading and decoding: %.3f ms\n", longest_frame_ms);
    EXPECT_LT(longest_frame_ms, 50.0);  // generous for shared machines; the report quotes the figure
}

TEST_F(DownloadTest, RefusedSheetsLeaveTheBuiltInIcons) {
    for (const char* pkg : {"huge.pkg", "cut.pkg", "odd.pkg"}) {
        SCOPED_TRACE(pkg);
        serve(pkg);
        run_until([&] { return service().LinksGot && sdk::web().in_flight() == 0 && rt.routine_count() == 0; });
        EXPECT_TRUE(service().LinksGot);
        EXPECT_FALSE(service().NativeIconGot);
        EXPECT_FALSE(service().native_images[1]);
        EXPECT_EQ(service().native_names[3], "Game 3");
    }
}

// Pictures are refused from their header when width x height exceeds the budget of their use,
// so nothing is decoded: the log names the budget, not a failed decode.
TEST_F(DownloadTest, PicturesAboveTheirPixelBudgetAreRefusedBeforeDecoding) {
    serve("good.pkg", "big/");
    run_until([&] { return service().LinksGot && sdk::web().in_flight() == 0 && rt.routine_count() == 0; });
    EXPECT_TRUE(service().LinksGot);
    EXPECT_FALSE(service().NativeIconGot);
    EXPECT_FALSE(service().Selected_Inst_images[1]);
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
    EXPECT_TRUE(rt.log().contains("icon sheet refused: the picture is 2048 x 2048, more than its budget of 1048576 pixels"));
    EXPECT_TRUE(rt.log().contains("the picture is 4096 x 4096, more than its budget of 4194304 pixels"));
    EXPECT_FALSE(rt.log().contains("cannot be decoded"));
}

TEST(PictureBudget, TheHeaderDecidesAgainstSideAndPixelLimits) {
    const struct {
        unsigned w, h;
        int side;
        std::int64_t pixels;
        const char* refusal;  // empty: accepted by the check
    } cases[] = {
        {2048, 2048, 4096, 2048 * 2048, ""},
        {4096, 1024, 4096, 2048 * 2048, ""},  // exactly the budget
        {4096, 4096, 4096, 2048 * 2048, "more than its budget of 4194304 pixels"},
        {4097, 10, 4096, 1 << 30, "larger than 4096 x 4096"},
        {1025, 1024, 4096, 1024 * 1024, "more than its budget of 1048576 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const std::string why = sdk::Web::check_image(png_header(c.w, c.h), c.side, c.pixels);
        if (*c.refusal == 0) EXPECT_EQ(why, "");
        else EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
}

TEST_F(DownloadTest, SlowAnswerIsCutByTheTimeOut) {
    serve("slow.pkg");  // answers after 3 s; the time-out is 0.8 s
    auto t0 = std::chrono::steady_clock::now();
    run_until([&] { return rt.routine_count() == 0; });
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
    EXPECT_FALSE(service().LinksGot);
    EXPECT_TRUE(service().native_names[1].empty());
}

TEST_F(DownloadTest, MissingAndShortListsKeepWhatTheyHad) {
    serve("missing.pkg");  // 404 for everything
    run_until([&] { return sdk::web().in_flight() == 0 && rt.routine_count() == 0; });
    EXPECT_FALSE(service().LinksGot);
    EXPECT_TRUE(service().native_names[1].empty());
    serve("short.pkg");
    run_until([&] { return service().LinksGot && sdk::web().in_flight() == 0; });
    EXPECT_EQ(service().native_names[1], "Alpha");
    EXPECT_EQ(service().native_names[2], "Beta");
    EXPECT_TRUE(service().native_names[3].empty());
    EXPECT_TRUE(service().inst_links[1].empty());
    EXPECT_EQ(service().get_me_random_inst_link(), "");
}

}  // namespace
