#pragma once
// The one way into adverts: interstitials at fixed placements, banners and rewarded videos.
// It lives on the advert object (tag "ads_obj", kept across scene loads) beside the network
// adapter, the mediation adapter, Ads_Count_Analytics, Purchaser and Get_Data_From_Server.
// Callers find the object by its tag and call this component; nothing happens when it is
// missing. Requests never fail loudly: one that cannot be served does nothing.
//
//   if (auto* ads = engine::find_with_tag(tags::ads_obj))
//       if (auto* m = ads->get<game::AdManager>())
//           m->ShowInterstitial(game::INTERSTITIALTYPE::PauseInterstitial, false);
//
// Sources are named "Unity" (the advert network), "IronSource" (the mediation service) and
// "Server" (the publisher's own cross-promotion interstitial, raised through
// On_Show_Custom_Interstitial).

#include <array>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "game/core/INTERSTITIALTYPE.hpp"
#include "sdk/event.hpp"

namespace game {

// INTERSTITIALTYPE: game/core/INTERSTITIALTYPE.hpp.
enum class BANNERTYPE : int {
    LevelSelectionBanner = 0,
    LevelLoadBanner = 1,
    PauseBanner = 2,
    LevelEndBanner = 3,
    SimpleBanner = 4,
    NoBanner = 5,
    DefaultBanner = 6,
    MainMenuBanner = 7,
    InGameBanner = 8,
};

// Accepted by the banner operations; the network banner sits at the bottom centre whatever it says.
enum class BANNERPOSITION : int {
    Default = 0,
    TopFull = 1,
    TopRight = 2,
    TopLeft = 3,
    BottomFull = 4,
    BottomRight = 5,
    BottomLeft = 6,
};

class UnityAdsAdapter;
class IronSourceAdapter;
class Ads_Count_Analytics;

class AdManager : public engine::Component {
public:
    using Show_Custom_Interstitial = sdk::Event<>;
    using Show_Custom_Banner = sdk::Event<>;
    using Hide_Custom_Banner = sdk::Event<>;

    // --- instance fields ---
    bool IsAdmobAvailable = true;
    std::array<std::string, 3> UnityPriority{"Unity", "IronSource", "Server"};
    std::array<std::string, 3> IronPriority{"IronSource", "Unity", "Server"};
    std::vector<std::string> MainMenuInitPriority{"Unity", "IronSource", "Server"};
    std::vector<std::string> LevelLoadInitPriority{"Unity", "IronSource", "Server"};
    std::vector<std::string> LevelEndInitPriority{"Unity", "IronSource", "Server"};
    std::vector<std::string> PauseInitPriority{"Unity", "IronSource", "Server"};
    bool toggle = true;
    // The pending reward receiver: an object carrying a reward_video_interface.
    engine::Ref<engine::GameObject> DoubleCoinsButtonObj;

    // --- process-wide ---
    static bool IsBannerOnScreen;
    static Show_Custom_Interstitial On_Show_Custom_Interstitial;
    static Show_Custom_Banner On_Show_Custom_Banner;
    static Hide_Custom_Banner On_Hide_Custom_Banner;  // nothing raises it

    // --- operations ---
    void InitializeAds();
    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker);
    // The named message "ShowInterstitial" with the placement number (DateChecker plays no part).
    void ShowInterstitial_message(INTERSTITIALTYPE Pr_InitType) { ShowInterstitial(Pr_InitType, false); }
    void ShowBanner(BANNERTYPE Pr_BannerType);
    void ShowBannerMainMenu(BANNERPOSITION MyBannerPos);
    void ShowBannerInGame(BANNERPOSITION MyBannerPos);
    void HideBanner();
    bool IsRewardedVideiLoaded_Victory();
    bool IsRewardedVideiLoaded_NotEnoughCoins();
    void ShowRewardVideoAd_Victory();
    void ShowRewardVideoAd_NotEnoughCoins();
    void LoadUnityAds();

    // The placement chains (one algorithm, four order fields).
    void ShowInterstitial_MainMenu();
    void ShowInterstitial_LevelLOad();
    void ShowInterstitial_LevelEnd();
    void ShowInterstitial_Pause();
    static void show_custom_inst();
    void PushData();
    static void PushDataStatic();
    // Test hooks.
    void SHOW_Init();
    void SHOW_Banner_Test();
    void RequestNativeAd() {}

    static void reset_statics();
    const engine::OpTable& operations() const override;

private:
    void run_chain(std::vector<std::string>& order_field);
    bool adverts_allowed() const;
    UnityAdsAdapter* network() const;
    IronSourceAdapter* mediation() const;
    Ads_Count_Analytics* counter() const;
};

}  // namespace game
