/*
 * Fetches the publisher's list of other games and the pictures that go with it, and keeps them in
 * slots numbered from 1. awake resolves the account to a code and a site root, clears the slots
 * and starts the list download; only a list with promotions goes on to the icon sheet and one
 * interstitial picture, which load side by side. Each download looks the service up again after
 * waiting, since it may be gone by then. The account table is read once and shared by the process.
 */
#include "game/services/Get_Data_From_Server.hpp"

#include <optional>

#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/Tags.hpp"
#include "game/services/store_links.hpp"
#include "sdk/settings.hpp"

namespace game {

int Get_Data_From_Server::inst_counter = 0;

namespace {
std::optional<std::vector<AccountRow>> accounts;
const engine::StaticReset reset_Get_Data_From_Server{[] { Get_Data_From_Server::reset_statics(); }};
constexpr std::size_t max_name_bytes = 64;
// Sixteen icons shown at most 128 pixels a side: a sheet of 4 x 4 icons of 256 pixels is plenty.
constexpr std::int64_t icon_sheet_pixels = 1024 * 1024;

bool lower_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Cuts a name to at most `max` bytes without splitting a character.
std::string cut_utf8(std::string_view s, std::size_t max) {
    if (s.size() <= max) return std::string(s);
    // s[max] is the first byte dropped. While it is a continuation byte (10xxxxxx) the cut moves
    // back: with a two-byte character at bytes 63 and 64 and max 64, n becomes 63 and the whole
    // character goes.
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n));
}

bool valid_utf8_text(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        // The lead byte gives the length: 0xE2 shifted right by 4 is 14, so three bytes. A stray
        // continuation byte matches no pattern, gives 0 and is refused.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

void Get_Data_From_Server::reset_statics() {
    inst_counter = 0;
    accounts.reset();
}

const std::vector<AccountRow>& Get_Data_From_Server::account_table() {
    if (accounts) return *accounts;
    // The empty table is stored first, so after a refused file later calls return it without
    // reading or warning again until reset_statics.
    accounts.emplace();
    namespace jc = engine::json_check;
    const jc::Where top{"content/accounts.json"};
    try {
        const jc::json doc = jc::read_file(engine::runtime().content_dir() / "accounts.json", top, 1 << 20);
        const jc::json& rows = top.list(doc, "accounts", account_count);
        if (rows.size() != std::size_t(account_count))
            top.field("accounts").refuse("must list " + std::to_string(account_count) + " accounts, not " +
                                         std::to_string(rows.size()));
        std::vector<AccountRow> table;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const jc::Where w = top.field("accounts").item(i);
            AccountRow r;
            r.account = w.text(rows[i], "account", max_name_bytes);
            r.code = w.text(rows[i], "code", max_name_bytes);
            r.site_root = w.text(rows[i], "site_root", 512);
            if (!r.site_root.empty() && r.site_root.rfind("https://", 0) != 0 && r.site_root.rfind("http://", 0) != 0)
                w.field("site_root").refuse("not a web address");
            const std::string type = w.text(rows[i], "type", max_name_bytes);
            if (type != "global_account" && type != "local_account")
                w.field("type").refuse("\"" + type + "\" is neither local_account nor global_account");
            r.type = type == "global_account" ? account_type::global_account : account_type::local_account;
            table.push_back(std::move(r));
        }
        *accounts = std::move(table);
    } catch (const jc::Refused& refused) {
        engine::log().warning(std::string("accounts: ") + refused.what() + "; no account code is used");
    }
    return *accounts;
}

// White space goes everywhere, then both ends are trimmed back to a lower-case letter or digit. A
// com.foo.bar1 wrapped in quotes loses the quotes and keeps its inner dots.
std::string Get_Data_From_Server::clean_identifier(std::string_view id) {
    std::string s;
    for (char c : id)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') s.push_back(c);
    std::size_t b = 0, e = s.size();
    while (b < e && !lower_or_digit(s[b])) ++b;
    while (e > b && !lower_or_digit(s[e - 1])) --e;
    return s.substr(b, e - b);
}

GameList Get_Data_From_Server::parse_game_list(std::string_view text) {
    GameList list;
    if (!valid_utf8_text(text)) {
        list.refused = "the game list is not text";
        return list;
    }
    std::vector<std::string_view> e;
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) comma = text.size();
        // Empty entries are dropped, so "a,,b" yields two entries, and a comma at the very end
        // adds none.
        if (comma > pos) e.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    const std::size_t n = e.size();
    for (int i = 0; i < 16; ++i) {
        std::size_t a = 2 * static_cast<std::size_t>(i);
        // Entries come in pairs, identifier then name: i = 2 reads e[4] and e[5] into slot 3. With
        // 5 entries e[5] is missing, so only slots 1 and 2 are filled and promotions is not set.
        if (a + 1 >= n) return list;  // the parse stops at the first missing entry
        list.names[i + 1] = cut_utf8(e[a + 1], max_name_bytes);
        list.links[i + 1] = store_link(clean_identifier(e[a]));
        list.filled[i + 1] = true;
    }
    // All 16 pairs were read, so n is at least 32 and n - j stays in range. The last five entries
    // are taken backwards: with 37 entries promo_links[1] comes from e[36] and promo_links[5] from
    // e[32].
    for (int j = 1; j <= 5; ++j) list.promo_links[j] = store_link(clean_identifier(e[n - j]));
    list.promotions = true;
    return list;
}

std::vector<PromoTile> Get_Data_From_Server::cut_icon_sheet(std::shared_ptr<const sdk::DecodedImage> sheet) {
    std::vector<PromoTile> tiles;
    if (!sheet || sheet->width < 64 || sheet->height < 64 || sheet->width % 4 || sheet->height % 4) return tiles;
    int tw = sheet->width / 4, th = sheet->height / 4;
    // Tiles are cut row by row: in a 512 by 512 sheet tiles[5] starts at x 128, y 128. Each tile
    // refers to the shared sheet and a rectangle in it.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) tiles.push_back({sheet, col * tw, row * th, tw, th});
    return tiles;
}

std::string Get_Data_From_Server::site_root() const {
    std::string root = sdk::settings().text("publisher.site_root_override");
    if (root.empty()) return MyWebLink;
    // Callers append paths directly, so an override must end in a slash; MyWebLink is returned as
    // accounts.json gives it.
    if (root.back() != '/') root.push_back('/');
    return root;
}

void Get_Data_From_Server::awake() {
    my_package_id = engine::app().identifier();
    game_object().set_tag(std::string(tags::ads_obj));
    const auto& table = account_table();
    auto index = static_cast<std::size_t>(account_is);
    // After a refused accounts file the table is empty, and code, site root and type keep the
    // values they had.
    if (index < table.size()) {
        account_name_is = table[index].code;
        MyWebLink = table[index].site_root;
        account_nature_is = table[index].type;
    }
    engine::runtime().dont_destroy_on_load(game_object());
    native_names = {};
    native_links = {};
    native_images = {};
    inst_links = {};
    top_new_games_links = {};
    Inst_images = {};
    Selected_Inst_images = {};
    Selected_inst_links = {};
    start_routine(game_list_download(this, this));
}

std::string Get_Data_From_Server::get_me_random_inst_link() {
    int k = engine::random().range(1, 6);
    return top_new_games_links[static_cast<std::size_t>(k)];
}

void Get_Data_From_Server::apply_game_list(const GameList& list) {
    // Slots the list did not fill keep what they had, so a short list updates only the first ones.
    for (int i = 1; i <= 16; ++i)
        if (list.filled[i]) {
            native_names[i] = list.names[i];
            native_links[i] = list.links[i];
        }
    if (list.promotions)
        for (int j = 1; j <= 5; ++j) inst_links[j] = top_new_games_links[j] = list.promo_links[j];
}

engine::Routine Get_Data_From_Server::game_list_download(engine::Ref<Get_Data_From_Server> service,
                                                         engine::Ref<engine::Component> runner) {
    if (!service) co_return;
    auto request = sdk::web().get_text(service->site_root() + service->my_package_id + "/compaign.html");
    // Polled each frame: g++ 12 destroys a condition's temporaries in a co_await twice.
    while (!request->done()) co_await engine::next_frame();
    Get_Data_From_Server* s = service.get();
    if (!s || request->result != sdk::WebResult::ok) co_return;
    // Set on any good reply, even one whose list is then refused.
    s->LinksGot = true;
    GameList list = parse_game_list(request->body);
    if (!list.refused.empty()) {
        engine::log().write("Get_Data_From_Server: " + list.refused + "; the built-in games stay");
        co_return;
    }
    s->apply_game_list(list);
    if (!list.promotions) co_return;
    if (auto* r = runner.get()) {
        r->start_routine(icon_sheet_download(service));
        r->start_routine(inst_download(service));
    }
}

engine::Routine Get_Data_From_Server::icon_sheet_download(engine::Ref<Get_Data_From_Server> service) {
    if (!service) co_return;
    auto request = sdk::web().get_image(service->site_root() + service->my_package_id + "/ads.jpg", icon_sheet_pixels);
    // Polled each frame: g++ 12 destroys a condition's temporaries in a co_await twice.
    while (!request->done()) co_await engine::next_frame();
    Get_Data_From_Server* s = service.get();
    if (!s || request->result != sdk::WebResult::ok) {
        if (request->result == sdk::WebResult::bad_image || request->result == sdk::WebResult::too_large)
            engine::log().write("Get_Data_From_Server: icon sheet refused: " + request->error);
        co_return;
    }
    auto tiles = cut_icon_sheet(request->image);
    if (tiles.size() != 16) {
        engine::log().write("Get_Data_From_Server: icon sheet refused: " + std::to_string(request->image->width) + " x " +
             std::to_string(request->image->height) + " does not cut into 16 tiles");
        co_return;
    }
    s->NativeIconGot = true;
    // Tiles count from 0 and slots from 1: slot 6 takes tiles[5], the second tile of the second
    // row, to match game 6 of the list.
    for (int k = 1; k <= 16; ++k) s->native_images[k] = tiles[static_cast<std::size_t>(k - 1)];
    s->NativeGamesDownloaded += 1;
}

engine::Routine Get_Data_From_Server::inst_download(engine::Ref<Get_Data_From_Server> service) {
    Get_Data_From_Server* s = service.get();
    if (!s) co_return;
    int r = 0;
    // Draws again until the number differs from the last one, so one service does not fetch the
    // same picture twice in a row.
    do {
        r = engine::random().range(1, 6);
    } while (r == s->PreRandVal);
    s->PreRandVal = r;
    auto request = sdk::web().get_image(s->site_root() + "inst/" + std::to_string(r) + ".jpg");
    // Polled each frame: g++ 12 destroys a condition's temporaries in a co_await twice.
    while (!request->done()) co_await engine::next_frame();
    s = service.get();
    if (!s) co_return;
    if (request->result != sdk::WebResult::ok) {
        engine::log().write("Get_Data_From_Server: " + request->url + ": " + request->error);
        co_return;
    }
    // Counted only on success and shared by the process: the first two finished pictures fill
    // slots 1 and 2, later ones are dropped.
    int c = ++inst_counter;
    if (c <= 2) {
        s->Selected_Inst_images[static_cast<std::size_t>(c)] = request->image;
        // inst_links runs backwards from the end of the list, and 6 - r turns it round again:
        // picture 1 pairs with inst_links[5], the fifth entry from the end, and picture 5 with
        // inst_links[1], the last.
        s->Selected_inst_links[static_cast<std::size_t>(c)] = s->inst_links[static_cast<std::size_t>(6 - r)];
    }
}

const engine::OpTable& Get_Data_From_Server::operations() const {
    static const engine::OpTable table{
        {"get_me_random_inst_link", &Get_Data_From_Server::get_me_random_inst_link},
    };
    return table;
}

}  // namespace game
