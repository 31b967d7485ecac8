#pragma once
// The cross-promotion download service on the advert object. It holds the publisher account
// of this build (the account code that prefixes analytics event names, and the site root from
// which content is fetched) and downloads, for this run only, the publisher's game list
// ("compaign.html"), its icon sheet ("ads.jpg", cut into 16 tiles) and full-screen promotion
// pictures ("inst/N.jpg"). It tags its object "ads_obj" and keeps it across scene loads.
//
// Downloaded input is checked: the list is bounded in size and must be text; names are cut to
// 64 bytes; identifiers are cleaned and percent-encoded into store links; pictures are checked
// for format and size before they are decoded off the frame. Anything refused leaves the
// built-in content in place.
//
// Setting publisher.site_root_override replaces the account's site root (tests point it at a
// local server).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"
#include "sdk/web.hpp"

namespace game {

// The publisher accounts; content/accounts.json gives each its code, site root and type.
enum class account : int {
    trenvask = 0, trenvask_global, tv_studio, tv_games, tv_action, tv_arcade, tv_racing, tv_sim, tv_puzzle, tv_kids,
    gamezone, gamezone_pro, shooterlab, shooterlab2, battlefox, battlefox_hd, sniperhub, sniperhub2, armybase, armybase2,
    commando_inc, commando_lite, wargrid, wargrid_x, ironwolf, ironwolf_go, steelhawk, steelhawk_go, redfalcon, redfalcon_go,
    bluestone, bluestone_go, desertops, desertops_go, jungleops, jungleops_go, citystrike, citystrike_go, nightops,
    nightops_go, alphaplay, alphaplay_go, omegaplay, omegaplay_go,
};
inline constexpr int account_count = 44;
enum class account_type : int { local_account = 0, global_account = 1 };
enum class screen_type : int { landscape = 0, potrait = 1 };

// A tile of a downloaded picture: a region in pixels from its top left, pivot at the centre.
struct PromoTile {
    std::shared_ptr<const sdk::DecodedImage> sheet;
    int x = 0, y = 0, w = 0, h = 0;
    explicit operator bool() const { return sheet != nullptr; }
};

struct AccountRow {
    std::string account;  // the name the publisher.account setting picks it by
    std::string code;
    std::string site_root;
    account_type type = account_type::local_account;
};

// The parse of a game list, separate from the component so it can be checked on its own.
struct GameList {
    std::array<std::string, 17> names;
    std::array<std::string, 17> links;
    std::array<bool, 17> filled{};
    std::array<std::string, 6> promo_links;  // slots 1 to 5
    bool promotions = false;                  // the five promotion links were read
    std::string refused;                      // why the whole list was refused (not text)
};

class Get_Data_From_Server : public engine::Component {
public:
    account account_is = account::trenvask;
    account_type account_nature_is = account_type::local_account;
    screen_type screen_type_is = screen_type::landscape;
    std::string account_name_is;
    std::string MyWebLink;
    std::string my_package_id;

    std::array<std::string, 17> native_names;
    std::array<std::string, 17> native_links;
    std::array<PromoTile, 17> native_images;
    std::array<std::string, 6> inst_links;
    std::array<std::string, 6> top_new_games_links;
    std::array<std::shared_ptr<const sdk::DecodedImage>, 6> Inst_images;
    std::array<std::shared_ptr<const sdk::DecodedImage>, 3> Selected_Inst_images;
    std::array<std::string, 3> Selected_inst_links;

    bool LinksGot = false;
    bool NativeIconGot = false;
    int NativeGamesDownloaded = 1;
    int PreRandVal = -1;
    static int inst_counter;

    void awake() override;

    // A random promoted game's store link; empty before a game list has arrived.
    std::string get_me_random_inst_link();

    // The downloads, as routines of whichever component runs them (this one, or a scene's
    // ServerCalling, whose downloads end with it).
    // `runner` owns the routines, and the downloads the list starts after it.
    static engine::Routine game_list_download(engine::Ref<Get_Data_From_Server> service, engine::Ref<engine::Component> runner);
    static engine::Routine icon_sheet_download(engine::Ref<Get_Data_From_Server> service);
    static engine::Routine inst_download(engine::Ref<Get_Data_From_Server> service);

    // --- helpers, also used by the cross-promotion adverts ---
    // Blanks and line feeds removed, then leading and trailing characters other than a-z and 0-9.
    static std::string clean_identifier(std::string_view id);
    static GameList parse_game_list(std::string_view text);
    // The account table (content/accounts.json), read once per run; 44 rows or none.
    static const std::vector<AccountRow>& account_table();
    // A 4 x 4 cut of an icon sheet, row by row from the top; empty when the sheet is refused.
    static std::vector<PromoTile> cut_icon_sheet(std::shared_ptr<const sdk::DecodedImage> sheet);

    static void reset_statics();
    const engine::OpTable& operations() const override;

private:
    void apply_game_list(const GameList& list);
    std::string site_root() const;
};

}  // namespace game
