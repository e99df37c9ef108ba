#pragma once
#include <string>
#include <string_view>

// The app store's pages that buttons open: one host for every store link of the game, so the
// navigation buttons and the prop buttons open the same store.
namespace game {

// Scheme and host of the app store's web pages.
inline constexpr std::string_view kStoreHost = "https://play.google.com";

// The details page of an app, by its package id.
inline std::string storeDetailsPage(std::string_view packageId) {
    return std::string(kStoreHost) + "/store/apps/details?id=" + std::string(packageId);
}

// The page of a developer and all their apps, by the developer's id.
inline std::string storeDeveloperPage(std::string_view developerId) {
    return std::string(kStoreHost) + "/store/apps/dev?id=" + std::string(developerId);
}

}  // namespace game
