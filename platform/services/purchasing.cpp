// Names of the purchase service's failure reasons, for log lines and the driver's commands.
// Pure functions; the service implementations live in their own files.
#include "platform/services/purchasing.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Maps failure reasons to their names and back. One table serves both directions for purchase
// failures, so a name that to_string gives parses back to the same reason; initialisation failures
// are only turned into text, by a switch. The array size must match the rows: a larger one would
// add entries pairing the first reason with an empty name.
constexpr std::array<std::pair<PurchaseFailureReason, std::string_view>, 8> purchase_reasons{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view to_string(PurchaseFailureReason reason) {
    for (const auto& [value, name] : purchase_reasons) {
        if (value == reason) {
            return name;
        }
    }
    return "Unknown";
}

std::string_view to_string(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

// The match is exact and case-sensitive: "UserCancelled" is found, "usercancelled" gives nullopt.
std::optional<PurchaseFailureReason> parse_purchase_failure(std::string_view name) {
    for (const auto& [value, text] : purchase_reasons) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// An unrecognised name and the literal "Unknown" give the same result here; callers that must tell
// them apart need parse_purchase_failure.
PurchaseFailureReason purchase_failure_from_string(std::string_view name) {
    return parse_purchase_failure(name).value_or(PurchaseFailureReason::Unknown);
}

} // namespace platform
