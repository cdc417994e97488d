// The game's binding of the Google Mobile Ads SDK and its User Messaging Platform consent
// form. The native side (src/qt/android/android_ads_plugin.cpp) calls these static methods
// from Qt's thread; every SDK call is posted to Android's main thread, and every outcome goes
// back through nativeEvent with the request number the native side gave. No decisions here:
// the game's ad service decides what to ask for and when.
package com.pindlebar.tumblewick;

import android.app.Activity;
import android.os.Bundle;
import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.widget.FrameLayout;

import com.google.ads.mediation.admob.AdMobAdapter;
import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.RequestConfiguration;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;
import com.google.android.ump.ConsentDebugSettings;
import com.google.android.ump.ConsentForm;
import com.google.android.ump.ConsentInformation;
import com.google.android.ump.ConsentRequestParameters;
import com.google.android.ump.UserMessagingPlatform;

import java.util.Collections;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;

public final class TumblewickAds {
    // Outcomes reported to the native side; the same numbers are in android_ads_plugin.cpp.
    static final int EVENT_OK = 0;
    static final int EVENT_FAILED = 1;
    static final int EVENT_LOADED = 2;
    static final int EVENT_DISMISSED = 3;
    static final int EVENT_FAILED_TO_SHOW = 4;
    static final int EVENT_EARNED_REWARD = 5;

    // The id every emulator reports (AdRequest.DEVICE_ID_EMULATOR, kept here because newer
    // SDKs deprecate the constant).
    private static final String EMULATOR_DEVICE_ID = "B3EEABB8EE11C2BE770B684D95219ECB";

    private static final AtomicInteger nextHandle = new AtomicInteger(1);
    // Touched on Android's main thread only.
    private static final Map<Integer, AdView> banners = new HashMap<>();
    private static final Map<Integer, Object> fullScreenAds = new HashMap<>();
    private static ConsentForm consentForm;

    private TumblewickAds() {}

    private static native void nativeEvent(int request, int event, int handle);

    // --- audience ---------------------------------------------------------------------------

    // The highest ad content ratings in the native side's order (MaxAdRating): G, PG, T, MA.
    private static final String[] MAX_RATINGS = {
            RequestConfiguration.MAX_AD_CONTENT_RATING_G,
            RequestConfiguration.MAX_AD_CONTENT_RATING_PG,
            RequestConfiguration.MAX_AD_CONTENT_RATING_T,
            RequestConfiguration.MAX_AD_CONTENT_RATING_MA};
    // Set once, before the consent step, and read by every request after it.
    private static volatile boolean underAgeOfConsent = true;
    private static volatile boolean nonPersonalized = true;

    public static void setAudience(int maxRating, boolean childDirected, boolean underAge,
                                   boolean npa) {
        underAgeOfConsent = underAge;
        nonPersonalized = npa;
        MobileAds.setRequestConfiguration(MobileAds.getRequestConfiguration().toBuilder()
                .setMaxAdContentRating(MAX_RATINGS[Math.max(0, Math.min(maxRating, 3))])
                .setTagForChildDirectedTreatment(childDirected
                        ? RequestConfiguration.TAG_FOR_CHILD_DIRECTED_TREATMENT_TRUE
                        : RequestConfiguration.TAG_FOR_CHILD_DIRECTED_TREATMENT_FALSE)
                .setTagForUnderAgeOfConsent(underAge
                        ? RequestConfiguration.TAG_FOR_UNDER_AGE_OF_CONSENT_TRUE
                        : RequestConfiguration.TAG_FOR_UNDER_AGE_OF_CONSENT_FALSE)
                .build());
    }

    // A fresh ad request; "npa" = "1" asks AdMob for ads chosen without a profile.
    private static AdRequest newRequest() {
        AdRequest.Builder builder = new AdRequest.Builder();
        if (nonPersonalized) {
            Bundle extras = new Bundle();
            extras.putString("npa", "1");
            builder.addNetworkExtrasBundle(AdMobAdapter.class, extras);
        }
        return builder.build();
    }

    // --- consent ----------------------------------------------------------------------------

    public static void updateConsentInfo(Activity activity, boolean emulatorAsTestDevice,
                                         int request) {
        activity.runOnUiThread(() -> {
            ConsentRequestParameters.Builder params = new ConsentRequestParameters.Builder()
                    .setTagForUnderAgeOfConsent(underAgeOfConsent);
            if (emulatorAsTestDevice) {
                params.setConsentDebugSettings(new ConsentDebugSettings.Builder(activity)
                        .addTestDeviceHashedId(EMULATOR_DEVICE_ID)
                        .build());
            }
            UserMessagingPlatform.getConsentInformation(activity).requestConsentInfoUpdate(
                    activity, params.build(),
                    () -> nativeEvent(request, EVENT_OK, 0),
                    error -> nativeEvent(request, EVENT_FAILED, 0));
        });
    }

    // ConsentInformation.ConsentStatus: UNKNOWN 0, NOT_REQUIRED 1, REQUIRED 2, OBTAINED 3.
    public static int consentStatus(Activity activity) {
        return UserMessagingPlatform.getConsentInformation(activity).getConsentStatus();
    }

    public static void loadConsentForm(Activity activity, int request) {
        activity.runOnUiThread(() -> UserMessagingPlatform.loadConsentForm(activity,
                form -> {
                    consentForm = form;
                    nativeEvent(request, EVENT_OK, 0);
                },
                error -> nativeEvent(request, EVENT_FAILED, 0)));
    }

    public static void showConsentForm(Activity activity, int request) {
        activity.runOnUiThread(() -> {
            ConsentForm form = consentForm;
            consentForm = null;
            if (form == null) {
                nativeEvent(request, EVENT_FAILED, 0);
                return;
            }
            form.show(activity, error ->
                    nativeEvent(request, error == null ? EVENT_DISMISSED : EVENT_FAILED, 0));
        });
    }

    public static boolean privacyOptionsRequired(Activity activity) {
        return UserMessagingPlatform.getConsentInformation(activity)
                       .getPrivacyOptionsRequirementStatus()
                == ConsentInformation.PrivacyOptionsRequirementStatus.REQUIRED;
    }

    public static void showPrivacyOptionsForm(Activity activity) {
        activity.runOnUiThread(
                () -> UserMessagingPlatform.showPrivacyOptionsForm(activity, error -> {}));
    }

    // --- start --------------------------------------------------------------------------------

    public static void registerEmulatorTestDevice() {
        MobileAds.setRequestConfiguration(MobileAds.getRequestConfiguration().toBuilder()
                .setTestDeviceIds(Collections.singletonList(EMULATOR_DEVICE_ID))
                .build());
    }

    public static void start(Activity activity, int request) {
        activity.runOnUiThread(() -> MobileAds.initialize(activity,
                status -> nativeEvent(request, EVENT_OK, 0)));
    }

    // --- banner -------------------------------------------------------------------------------

    // Places a banner of width x height at (x, y), all in the game's logical pixels, which on
    // Android are density-independent pixels; the view is laid over the game's content view.
    public static int createBanner(Activity activity, String unitId, int x, int y, int width,
                                   int height) {
        int handle = nextHandle.getAndIncrement();
        activity.runOnUiThread(() -> {
            float density = activity.getResources().getDisplayMetrics().density;
            AdView view = new AdView(activity);
            view.setAdUnitId(unitId);
            view.setAdSize(new AdSize(width, height));
            FrameLayout.LayoutParams place = new FrameLayout.LayoutParams(
                    ViewGroup.LayoutParams.WRAP_CONTENT, ViewGroup.LayoutParams.WRAP_CONTENT,
                    Gravity.TOP | Gravity.START);
            place.leftMargin = Math.round(x * density);
            place.topMargin = Math.round(y * density);
            activity.addContentView(view, place);
            banners.put(handle, view);
        });
        return handle;
    }

    public static void loadBanner(Activity activity, int handle) {
        activity.runOnUiThread(() -> {
            AdView view = banners.get(handle);
            if (view != null) view.loadAd(newRequest());
        });
    }

    public static void setBannerVisible(Activity activity, int handle, boolean visible) {
        activity.runOnUiThread(() -> {
            AdView view = banners.get(handle);
            if (view == null) return;
            view.setVisibility(visible ? View.VISIBLE : View.GONE);
            if (visible) {
                view.resume();
            } else {
                view.pause();
            }
        });
    }

    public static void destroyBanner(Activity activity, int handle) {
        activity.runOnUiThread(() -> {
            AdView view = banners.remove(handle);
            if (view == null) return;
            if (view.getParent() instanceof ViewGroup) {
                ((ViewGroup) view.getParent()).removeView(view);
            }
            view.destroy();
        });
    }

    // --- interstitial and rewarded --------------------------------------------------------

    public static void loadInterstitial(Activity activity, String unitId, int request) {
        activity.runOnUiThread(() -> InterstitialAd.load(activity, unitId,
                newRequest(), new InterstitialAdLoadCallback() {
                    @Override
                    public void onAdLoaded(InterstitialAd ad) {
                        nativeEvent(request, EVENT_LOADED, keep(ad));
                    }

                    @Override
                    public void onAdFailedToLoad(LoadAdError error) {
                        nativeEvent(request, EVENT_FAILED, 0);
                    }
                }));
    }

    public static void showInterstitial(Activity activity, int handle, int request) {
        activity.runOnUiThread(() -> {
            Object ad = fullScreenAds.get(handle);
            if (!(ad instanceof InterstitialAd)) {
                nativeEvent(request, EVENT_FAILED_TO_SHOW, handle);
                return;
            }
            InterstitialAd interstitial = (InterstitialAd) ad;
            interstitial.setFullScreenContentCallback(closing(request, handle));
            interstitial.show(activity);
        });
    }

    public static void loadRewarded(Activity activity, String unitId, int request) {
        activity.runOnUiThread(() -> RewardedAd.load(activity, unitId,
                newRequest(), new RewardedAdLoadCallback() {
                    @Override
                    public void onAdLoaded(RewardedAd ad) {
                        nativeEvent(request, EVENT_LOADED, keep(ad));
                    }

                    @Override
                    public void onAdFailedToLoad(LoadAdError error) {
                        nativeEvent(request, EVENT_FAILED, 0);
                    }
                }));
    }

    public static void showRewarded(Activity activity, int handle, int request) {
        activity.runOnUiThread(() -> {
            Object ad = fullScreenAds.get(handle);
            if (!(ad instanceof RewardedAd)) {
                nativeEvent(request, EVENT_FAILED_TO_SHOW, handle);
                return;
            }
            RewardedAd rewarded = (RewardedAd) ad;
            rewarded.setFullScreenContentCallback(closing(request, handle));
            rewarded.show(activity, reward -> nativeEvent(request, EVENT_EARNED_REWARD, handle));
        });
    }

    // Forgets a loaded ad that the game no longer holds (shown or not).
    public static void releaseAd(Activity activity, int handle) {
        activity.runOnUiThread(() -> fullScreenAds.remove(handle));
    }

    private static int keep(Object ad) {
        int handle = nextHandle.getAndIncrement();
        fullScreenAds.put(handle, ad);
        return handle;
    }

    private static FullScreenContentCallback closing(int request, int handle) {
        return new FullScreenContentCallback() {
            @Override
            public void onAdDismissedFullScreenContent() {
                fullScreenAds.remove(handle);
                nativeEvent(request, EVENT_DISMISSED, handle);
            }

            @Override
            public void onAdFailedToShowFullScreenContent(AdError error) {
                fullScreenAds.remove(handle);
                nativeEvent(request, EVENT_FAILED_TO_SHOW, handle);
            }
        };
    }
}
