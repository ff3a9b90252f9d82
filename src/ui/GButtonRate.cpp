/*
 * Announces the rating in a fixed order: base step, service if set, then Rate.OnRate.
 */
#include "ui/GButtonRate.h"

#include "framework/GBuildSettings.h"

void GButtonRate::OnBeforeOpen() {
    GButtonDevice::OnBeforeOpen();
    if (Service) Service->OnRate();
    Rate.OnRate();
}

std::string GButtonRate::AppId() const { return GBuildSettings::Current().StoreAppId; }
