// Objective-C++ translation of the advertising port onto GADMobileAds, GADBannerView,
// GADInterstitialAd, GADRewardedAd and UMPConsentInformation / UMPConsentForm. The SDK calls
// back on the main thread, which on iOS is Qt's, so callbacks are passed straight on.
#include "qt/ios/ios_ads_plugin.hpp"

#if defined(Q_OS_IOS)

#if defined(TUMBLEWICK_HAS_GMA)

#import <GoogleMobileAds/GoogleMobileAds.h>
#import <UIKit/UIKit.h>
#import <UserMessagingPlatform/UserMessagingPlatform.h>

#include <utility>

#import "qt/ios/ios_window.hpp"

// Forwards a full-screen ad's end to two blocks; the ad holds its delegate only weakly, so the
// C++ wrapper below keeps it.
@interface TWFullScreenDelegate : NSObject <GADFullScreenContentDelegate>
@property(nonatomic, copy) void (^onDismissed)(void);
@property(nonatomic, copy) void (^onFailedToShow)(void);
@end

@implementation TWFullScreenDelegate
- (void)adDidDismissFullScreenContent:(id<GADFullScreenPresentingAd>)ad {
    void (^callback)(void) = self.onDismissed;
    if (callback) callback();
}
- (void)ad:(id<GADFullScreenPresentingAd>)ad
    didFailToPresentFullScreenContentWithError:(NSError*)error {
    void (^callback)(void) = self.onFailedToShow;
    if (callback) callback();
}
@end

namespace tw {
namespace {

NSString* ns_string(const std::string& text) {
    return [NSString stringWithUTF8String:text.c_str()];
}

void run(const AdsPlugin::Callback& callback) {
    if (callback) callback();
}

// Whether ad requests ask for non-personalised ads; set with the audience, before any request.
bool non_personalized_ads = true;

// A fresh ad request; "npa" = "1" asks the network for ads chosen without a profile.
GADRequest* new_request() {
    GADRequest* request = [GADRequest request];
    if (non_personalized_ads) {
        GADExtras* extras = [[GADExtras alloc] init];
        extras.additionalParameters = @{@"npa" : @"1"};
        [request registerAdNetworkExtras:extras];
    }
    return request;
}

GADMaxAdContentRating max_rating(MaxAdRating rating) {
    switch (rating) {
        case MaxAdRating::GENERAL:
            return GADMaxAdContentRatingGeneral;
        case MaxAdRating::PARENTAL_GUIDANCE:
            return GADMaxAdContentRatingParentalGuidance;
        case MaxAdRating::TEEN:
            return GADMaxAdContentRatingTeen;
        case MaxAdRating::MATURE:
            return GADMaxAdContentRatingMatureAudience;
    }
    return GADMaxAdContentRatingGeneral;
}

class IosBanner : public BannerView {
  public:
    explicit IosBanner(GADBannerView* view) : _view(view) {}
    ~IosBanner() override { [_view removeFromSuperview]; }
    void load_ad() override { [_view loadRequest:new_request()]; }
    void show() override { _view.hidden = NO; }
    void hide() override { _view.hidden = YES; }

  private:
    GADBannerView* _view;
};

// While an ad shows, its delegate's blocks hold the wrapper, so the ad outlives its own
// callbacks; the blocks are dropped when the ad is over.
template <typename Ad>
class IosFullScreenAd : public std::enable_shared_from_this<IosFullScreenAd<Ad>> {
  public:
    explicit IosFullScreenAd(Ad* ad) : _ad(ad), _delegate([[TWFullScreenDelegate alloc] init]) {
        _ad.fullScreenContentDelegate = _delegate;
    }

  protected:
    void _arm() {
        std::shared_ptr<IosFullScreenAd> self = this->shared_from_this();
        _delegate.onDismissed = ^{
          std::shared_ptr<IosFullScreenAd> keep = self;
          keep->_end(keep->_callbacks.on_dismissed);
        };
        _delegate.onFailedToShow = ^{
          std::shared_ptr<IosFullScreenAd> keep = self;
          keep->_end(keep->_callbacks.on_failed_to_show);
        };
    }
    void _end(const std::function<void()>& callback) {
        const std::function<void()> taken = callback;
        _delegate.onDismissed = nil;
        _delegate.onFailedToShow = nil;
        if (taken) taken();
    }

    Ad* _ad;
    TWFullScreenDelegate* _delegate;
    FullScreenCallbacks _callbacks;
};

class IosInterstitial : public InterstitialAd, public IosFullScreenAd<GADInterstitialAd> {
  public:
    using IosFullScreenAd::IosFullScreenAd;
    void set_callbacks(FullScreenCallbacks callbacks) override {
        _callbacks = std::move(callbacks);
    }
    void show() override {
        _arm();
        [_ad presentFromRootViewController:ios::root_view_controller()];
    }
};

class IosRewarded : public RewardedAd, public IosFullScreenAd<GADRewardedAd> {
  public:
    using IosFullScreenAd::IosFullScreenAd;
    void set_callbacks(FullScreenCallbacks callbacks) override {
        _callbacks = std::move(callbacks);
    }
    void show(std::function<void()> on_earned_reward) override {
        _arm();
        auto earned = std::make_shared<std::function<void()>>(std::move(on_earned_reward));
        [_ad presentFromRootViewController:ios::root_view_controller()
                  userDidEarnRewardHandler:^{
                    if (*earned) (*earned)();
                  }];
    }
};

class IosAdsPlugin : public AdsPlugin {
  public:
    bool has_consent() const override { return true; }
    bool has_core() const override { return true; }
    bool has_banner() const override { return true; }
    bool has_interstitial() const override { return true; }
    bool has_rewarded() const override { return true; }

    void set_audience(const AdAudience& audience) override {
        GADRequestConfiguration* config = GADMobileAds.sharedInstance.requestConfiguration;
        config.maxAdContentRating = max_rating(audience.max_rating);
        config.tagForChildDirectedTreatment = @(audience.child_directed);
        config.tagForUnderAgeOfConsent = @(audience.under_age_of_consent);
        non_personalized_ads = audience.non_personalized;
        _under_age_of_consent = audience.under_age_of_consent;
    }

    // Simulators are test devices for the SDK and the consent form without being listed.
    void update_consent_info(bool, Callback on_updated, Callback on_failed) override {
        UMPRequestParameters* parameters = [[UMPRequestParameters alloc] init];
        parameters.tagForUnderAgeOfConsent = _under_age_of_consent;
        [UMPConsentInformation.sharedInstance
            requestConsentInfoUpdateWithParameters:parameters
                                 completionHandler:^(NSError* error) {
                                   run(error == nil ? on_updated : on_failed);
                                 }];
    }

    ConsentStatus consent_status() const override {
        switch (UMPConsentInformation.sharedInstance.consentStatus) {
            case UMPConsentStatusRequired:
                return ConsentStatus::REQUIRED;
            case UMPConsentStatusNotRequired:
                return ConsentStatus::NOT_REQUIRED;
            case UMPConsentStatusObtained:
                return ConsentStatus::OBTAINED;
            default:
                return ConsentStatus::UNKNOWN;
        }
    }

    void load_consent_form(Callback on_loaded, Callback on_failed) override {
        [UMPConsentForm loadWithCompletionHandler:^(UMPConsentForm* form, NSError* error) {
          _form = error == nil ? form : nil;
          run(_form != nil ? on_loaded : on_failed);
        }];
    }

    void show_consent_form(Callback on_dismissed, Callback on_failed) override {
        UMPConsentForm* form = _form;
        _form = nil;
        if (form == nil) return run(on_failed);
        [form presentFromViewController:ios::root_view_controller()
                      completionHandler:^(NSError* error) {
                        run(error == nil ? on_dismissed : on_failed);
                      }];
    }

    bool privacy_options_required() const override {
        return UMPConsentInformation.sharedInstance.privacyOptionsRequirementStatus ==
               UMPPrivacyOptionsRequirementStatusRequired;
    }

    void show_privacy_options_form() override {
        [UMPConsentForm presentPrivacyOptionsFormFromViewController:ios::root_view_controller()
                                                  completionHandler:^(NSError*){
                                                  }];
    }

    void register_emulator_test_device() override {}
    // Nothing in this binding pauses the game while an ad shows.
    void disable_game_pause_while_ad_shows() override {}
    void start(Callback on_complete) override {
        [GADMobileAds.sharedInstance startWithCompletionHandler:^(GADInitializationStatus*) {
          run(on_complete);
        }];
    }

    std::unique_ptr<BannerView> create_banner(const std::string& unit_id,
                                              const BannerPlacement& placement) override {
        UIViewController* controller = ios::root_view_controller();
        if (controller == nil) return nullptr;
        const CGSize size = CGSizeMake(placement.width, placement.height);
        GADBannerView* view = [[GADBannerView alloc] initWithAdSize:GADAdSizeFromCGSize(size)];
        view.adUnitID = ns_string(unit_id);
        view.rootViewController = controller;
        view.frame = CGRectMake(placement.x, placement.y, size.width, size.height);
        [controller.view addSubview:view];
        return std::make_unique<IosBanner>(view);
    }

    void load_interstitial(const std::string& unit_id,
                           std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
                           Callback on_failed) override {
        [GADInterstitialAd loadWithAdUnitID:ns_string(unit_id)
                                    request:new_request()
                          completionHandler:^(GADInterstitialAd* ad, NSError* error) {
                            if (error != nil || ad == nil) return run(on_failed);
                            if (on_loaded) on_loaded(std::make_shared<IosInterstitial>(ad));
                          }];
    }

    void load_rewarded(const std::string& unit_id,
                       std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
                       Callback on_failed) override {
        [GADRewardedAd loadWithAdUnitID:ns_string(unit_id)
                                request:new_request()
                      completionHandler:^(GADRewardedAd* ad, NSError* error) {
                        if (error != nil || ad == nil) return run(on_failed);
                        if (on_loaded) on_loaded(std::make_shared<IosRewarded>(ad));
                      }];
    }

  private:
    UMPConsentForm* _form = nil;
    bool _under_age_of_consent = true;
};

}  // namespace

std::unique_ptr<AdsPlugin> make_ios_ads_plugin() {
    return std::make_unique<IosAdsPlugin>();
}

}  // namespace tw

#else  // no Google Mobile Ads SDK in this build

namespace tw {

std::unique_ptr<AdsPlugin> make_ios_ads_plugin() {
    return nullptr;
}

}  // namespace tw

#endif  // TUMBLEWICK_HAS_GMA

#endif  // Q_OS_IOS
