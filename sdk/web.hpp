#pragma once
// Web requests for text and images. Transfers run in libcurl's multi interface, which the
// services' poll drives once a frame without ever waiting; images are checked (format and
// dimensions, by stbi_info) and decoded by stb_image on a worker thread, so neither a download
// nor a decode holds up a frame. Every response is bounded: connect and total time-outs and a
// byte limit per response; only http and https are spoken.
//
//   auto request = sdk::web().get_text(url);
//   co_await engine::wait_until([&] { return request->done(); });
//   if (request->result == sdk::WebResult::ok) use(request->body);
//
// Dropping the last pointer to a request that is still running cancels it.
//
// Settings: web.connect_timeout_ms (3000), web.total_timeout_ms (10000), web.max_text_bytes
// (65536), web.max_image_bytes (8388608), web.max_image_side (4096), web.max_image_pixels
// (4194304, width x height). A picture above its pixel budget is refused from its header, before
// any decoding: a small file can claim a picture that would take hundreds of megabytes.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row by row from the top, 4 bytes a pixel
};

enum class WebResult { pending, ok, network_error, http_error, too_large, bad_image, cancelled };
const char* to_string(WebResult r);

struct WebLimits {
    long connect_timeout_ms = 3000;
    long total_timeout_ms = 10000;
    std::size_t max_bytes = 65536;
    int max_image_side = 4096;
    std::int64_t max_image_pixels = 2048 * 2048;
    // From the settings (web.*); images get web.max_image_bytes.
    static WebLimits for_text();
    static WebLimits for_image();
};

class WebRequest {
public:
    std::string url;
    bool is_image = false;
    WebResult result = WebResult::pending;
    long http_code = 0;
    std::string error;  // a short text for the log when the result is not ok
    std::string body;   // text requests
    std::shared_ptr<const DecodedImage> image;  // image requests

    bool done() const { return result != WebResult::pending; }
};
using WebRequestPtr = std::shared_ptr<WebRequest>;

class Web {
public:
    static Web& instance();
    ~Web();

    WebRequestPtr get_text(const std::string& url) { return get(url, false, WebLimits::for_text()); }
    WebRequestPtr get_image(const std::string& url) { return get(url, true, WebLimits::for_image()); }
    // With a budget that fits the picture's use, when it is tighter than the setting's.
    WebRequestPtr get_image(const std::string& url, std::int64_t max_pixels) {
        WebLimits limits = WebLimits::for_image();
        if (max_pixels > 0 && max_pixels < limits.max_image_pixels) limits.max_image_pixels = max_pixels;
        return get(url, true, limits);
    }
    WebRequestPtr get(const std::string& url, bool image, const WebLimits& limits);

    // Drives the transfers and hands over finished decodes; never blocks.
    void poll();
    std::size_t in_flight() const { return transfers_.size() + decoding_.size(); }
    // Cancels everything and stops the decoder.
    void reset();

    // Checks an encoded picture without decoding it: format, dimensions within `max_side`, width
    // x height within `max_pixels`, and a complete file. Empty when fine, else the reason.
    static std::string check_image(const std::string& bytes, int max_side, std::int64_t max_pixels);
    // Decodes a checked picture to RGBA; nullptr when it cannot be decoded.
    static std::shared_ptr<DecodedImage> decode_image(const std::string& bytes, int max_side, std::int64_t max_pixels);

private:
    struct Transfer;
    struct DecodeJob {
        std::uint64_t id;
        std::string bytes;
        int max_side;
        std::int64_t max_pixels;
    };
    struct DecodeDone {
        std::uint64_t id;
        std::shared_ptr<DecodedImage> image;
    };
    struct Decoding {
        std::uint64_t id;
        WebRequestPtr request;
    };
    void finish(Transfer& t, int curl_code);
    void start_decoder();
    void stop_decoder();
    void decoder_loop();

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<Decoding> decoding_;
    std::uint64_t next_job_ = 1;

    std::thread decoder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DecodeJob> jobs_;
    std::vector<DecodeDone> results_;
    bool stop_ = false;
};

inline Web& web() { return Web::instance(); }

}  // namespace sdk
