/*
 * Fetches texts and pictures over HTTP without making the frame wait. get() starts a transfer and
 * returns a shared request; each poll() moves the transfers along, and finish() settles those that
 * have ended. A picture first has its header checked and then goes to a decoder thread, whose
 * results a later poll() writes into the request. The thread touches only jobs_, results_ and
 * stop_, under mutex_; transfers_, decoding_ and multi_ have no lock, so get(), poll() and reset()
 * must run on one thread.
 */
#include "sdk/web.hpp"

#include <curl/curl.h>

#include <algorithm>

#include "engine/statics.hpp"
#include "sdk/services.hpp"
#include "sdk/settings.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Equals the upper bound of web.max_image_side, so the decoder's own limit does not refuse a side
// the settings allow. Change both together.
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace sdk {

namespace {
const engine::StaticReset reset_web{[] { Web::instance().reset(); }};

// Initialised once and never cleaned up: the web client itself lives until the process ends.
void curl_global() {
    static const bool once = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)once;
}

bool http_url(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}
}  // namespace

const char* to_string(WebResult r) {
    switch (r) {
        case WebResult::pending: return "pending";
        case WebResult::ok: return "ok";
        case WebResult::network_error: return "network error";
        case WebResult::http_error: return "HTTP error";
        case WebResult::too_large: return "too large";
        case WebResult::bad_image: return "bad image";
        case WebResult::cancelled: return "cancelled";
    }
    return "?";
}

// Fills in the picture limits too, because for_image() starts from this result and replaces only
// the byte limit. By default a side may reach 4096 but the budget is 2048 * 2048 = 4194304 pixels,
// so 4096 x 1024 just fits and 4096 x 1025 does not.
WebLimits WebLimits::for_text() {
    auto& s = settings();
    WebLimits l;
    l.connect_timeout_ms = static_cast<long>(s.integer("web.connect_timeout_ms", 3000, 1, 600000));
    l.total_timeout_ms = static_cast<long>(s.integer("web.total_timeout_ms", 10000, 1, 3600000));
    l.max_bytes = static_cast<std::size_t>(s.integer("web.max_text_bytes", 65536, 1, 64 << 20));
    l.max_image_side = static_cast<int>(s.integer("web.max_image_side", 4096, 1, 16384));
    l.max_image_pixels = s.integer("web.max_image_pixels", 2048 * 2048, 1, 16384LL * 16384);
    return l;
}

WebLimits WebLimits::for_image() {
    WebLimits l = for_text();
    l.max_bytes = static_cast<std::size_t>(settings().integer("web.max_image_bytes", 8 << 20, 1, 256 << 20));
    return l;
}

// One running fetch. curl holds raw pointers to this object and its error buffer, so it must keep
// its address and outlive its easy handle; ownership through unique_ptr lets the list change
// without moving it.
struct Web::Transfer {
    CURL* easy = nullptr;
    WebRequestPtr request;
    std::string bytes;
    std::size_t max_bytes = 0;
    int max_side = 0;
    std::int64_t max_pixels = 0;
    bool too_large = false;
    char error[CURL_ERROR_SIZE]{};

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // A response of exactly max_bytes is kept; one byte more stops it. curl reports the short
        // return as a write error, so the flag is what marks the response as oversized.
        if (t->bytes.size() + n > t->max_bytes) {
            t->too_large = true;
            return 0;  // aborts the transfer
        }
        t->bytes.append(data, n);
        return n;
    }
};

Web& Web::instance() {
    static Web w;
    return w;
}

// A std::thread destroyed while joinable ends the program, so the decoder has to be joined here.
Web::~Web() { reset(); }

WebRequestPtr Web::get(const std::string& url, bool image, const WebLimits& limits) {
    auto request = std::make_shared<WebRequest>();
    request->url = url;
    request->is_image = image;
    if (!http_url(url)) {
        request->result = WebResult::network_error;
        request->error = "only http and https addresses are fetched";
        return request;
    }
    curl_global();
    if (!multi_) multi_ = curl_multi_init();
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->request = request;
    t->max_bytes = limits.max_bytes;
    t->max_side = limits.max_image_side;
    t->max_pixels = limits.max_image_pixels;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // http_url() sees only the first address; this list holds redirects to the same two protocols.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A transfer cancelled while its host name is still being looked up (a request dropped on a
    // scene change, or everything at the end of a run) lets the lookup finish on its own instead
    // of waiting for it: with no name server answering, that wait is seconds in the frame.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms);
    // Refuses a response whose announced length is already too big; Transfer::write() counts the
    // bytes that arrive, for responses that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "waveshooter");
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
    // Something has to call poll() every frame, or the transfer never moves.
    ensure_pump();
    return request;
}

// Settles a request whose transfer has ended, except a good picture, which stays pending until its
// pixels return. The size is tested before the general curl error, or an oversized response would
// be reported as a network error.
void Web::finish(Transfer& t, int curl_code) {
    auto& r = *t.request;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.http_code);
    if (t.too_large || curl_code == CURLE_FILESIZE_EXCEEDED) {
        r.result = WebResult::too_large;
        r.error = "the response is larger than " + std::to_string(t.max_bytes) + " bytes";
        return;
    }
    if (curl_code != CURLE_OK) {
        r.result = WebResult::network_error;
        r.error = t.error[0] ? t.error : curl_easy_strerror(static_cast<CURLcode>(curl_code));
        return;
    }
    if (r.http_code >= 400) {
        r.result = WebResult::http_error;
        r.error = "HTTP " + std::to_string(r.http_code);
        return;
    }
    if (!r.is_image) {
        r.body = std::move(t.bytes);
        r.result = WebResult::ok;
        return;
    }
    if (auto problem = check_image(t.bytes, t.max_side, t.max_pixels); !problem.empty()) {
        r.result = WebResult::bad_image;
        r.error = problem;
        return;
    }
    // Checked: decode off the frame.
    start_decoder();
    std::uint64_t id = next_job_++;
    // The thread gets the id and the bytes but not the request, so requests are written on the
    // polling thread only.
    decoding_.push_back({id, t.request});
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(t.bytes), t.max_side, t.max_pixels});
    }
    wake_.notify_one();
}

void Web::poll() {
    if (multi_) {
        auto* m = static_cast<CURLM*>(multi_);
        // Requests nobody waits for any more are cancelled.
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            // A count of 1 means only the transfer still holds the request, so a caller must keep
            // its pointer until the result is in. Pictures already handed to the decoder are not
            // cancelled this way.
            if ((*it)->request.use_count() == 1) {
                curl_multi_remove_handle(m, (*it)->easy);
                curl_easy_cleanup((*it)->easy);
                it = transfers_.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Both values are copied first, since removing the handle from the multi handle makes
            // msg invalid.
            CURL* e = msg->easy_handle;
            int code = msg->data.result;
            auto it = std::find_if(transfers_.begin(), transfers_.end(), [e](auto& t) { return t->easy == e; });
            curl_multi_remove_handle(m, e);
            if (it != transfers_.end()) {
                // Out of the list but alive until the handle is cleaned up: finish() still reads
                // the response code from the handle, and the bytes and error text from the
                // transfer.
                auto owned = std::move(*it);
                transfers_.erase(it);
                finish(*owned, code);
                curl_easy_cleanup(owned->easy);
            } else {
                curl_easy_cleanup(e);
            }
        }
    }
    if (!decoding_.empty()) {
        std::vector<DecodeDone> done;
        {
            std::lock_guard lock(mutex_);
            // Swapping empties the shared list in one short step, so the decoder is not held up
            // while requests are filled in.
            done.swap(results_);
        }
        for (auto& d : done) {
            auto it = std::find_if(decoding_.begin(), decoding_.end(), [&](auto& x) { return x.id == d.id; });
            if (it == decoding_.end()) continue;
            auto& r = *it->request;
            if (d.image) {
                r.image = std::move(d.image);
                r.result = WebResult::ok;
            } else {
                r.result = WebResult::bad_image;
                r.error = "the picture cannot be decoded";
            }
            decoding_.erase(it);
        }
    }
}

// The decoder is joined first; after that jobs_ and results_ have no other user and are cleared
// without the lock. Each easy handle leaves the multi handle before either is cleaned up, and open
// requests become cancelled so that no holder sees them pending for ever. A later get() makes a
// new multi handle.
void Web::reset() {
    stop_decoder();
    for (auto& t : transfers_) {
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        t->request->result = WebResult::cancelled;
    }
    transfers_.clear();
    for (auto& d : decoding_) d.request->result = WebResult::cancelled;
    decoding_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    jobs_.clear();
    results_.clear();
}

std::string Web::check_image(const std::string& bytes, int max_side, std::int64_t max_pixels) {
    if (bytes.empty()) return "the picture is empty";
    // The decoder takes the length as an int, so the size is tested before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return "the picture is too large";
    int w = 0, h = 0, comp = 0;
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return "not a JPEG or PNG picture";
    if (w <= 0 || h <= 0) return "the picture has no pixels";
    if (w > max_side || h > max_side)
        return "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", larger than " +
               std::to_string(max_side) + " x " + std::to_string(max_side);
    if (std::int64_t(w) * std::int64_t(h) > max_pixels)
        return "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", more than its budget of " +
               std::to_string(max_pixels) + " pixels";
    // A JPEG ends with its end-of-image marker; one cut short is refused rather than shown half grey.
    bool jpeg = bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8;
    if (jpeg) {
        // The marker is looked for in the last 64 bytes, not only at the very end, which allows
        // for a little padding after it. For 1000 bytes the search starts at 936.
        std::size_t tail = bytes.size() > 64 ? bytes.size() - 64 : 0;
        if (bytes.find("\xFF\xD9", tail) == std::string::npos) return "the picture is cut short";
    }
    return {};
}

// Checks again, so the limits hold for any caller before memory for pixels is taken. The final
// argument 4 asks for RGBA whatever the file holds, hence four bytes a pixel: 100 x 50 gives 20000
// bytes.
std::shared_ptr<DecodedImage> Web::decode_image(const std::string& bytes, int max_side, std::int64_t max_pixels) {
    if (!check_image(bytes, max_side, max_pixels).empty()) return nullptr;
    int w = 0, h = 0, comp = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    if (!pixels) return nullptr;
    auto img = std::make_shared<DecodedImage>();
    img->width = w;
    img->height = h;
    img->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return img;
}

// The thread starts with the first picture and then serves later ones. stop_ is cleared without
// the lock because no decoder runs at this point.
void Web::start_decoder() {
    if (decoder_.joinable()) return;
    stop_ = false;
    decoder_ = std::thread([this] { decoder_loop(); });
}

void Web::stop_decoder() {
    if (!decoder_.joinable()) return;
    {
        // Without the lock the thread could find stop_ unset, miss the notification and then
        // sleep, and join() would never return.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    decoder_.join();
}

void Web::decoder_loop() {
    for (;;) {
        DecodeJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs: they stay in the queue until reset() clears them.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Decoded with the lock released, so poll() can collect results and queue jobs meanwhile.
        // A failed decode still posts its id with a null image, which poll() turns into bad_image;
        // otherwise the request would stay pending.
        auto image = decode_image(job.bytes, job.max_side, job.max_pixels);
        std::lock_guard lock(mutex_);
        results_.push_back({job.id, std::move(image)});
    }
}

}  // namespace sdk
