#include "analytics/GBaseRemoteData.h"

#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/services/Services.h"

void GBaseRemoteData::OnServiceUpdated() {
    engine::ConfigValue value = engine::Services::RemoteConfig().GetValue(m_Key);
    if (UpdateValue(value)) return;
    engine::Log::Error("GBaseRemoteData - OnServiceUpdated\n\tkey:" + m_Key + "\n\tvalue:" + value.StringValue() +
                       "\n\tstatus:invalid_value, kept " + ValueText());
}

void GStringRemoteData::SetDefault(engine::RemoteConfigDefaults& defaults) const { defaults.insert_or_assign(Key(), Default()); }

bool GStringRemoteData::UpdateValue(const engine::ConfigValue& value) {
    SetValue(value.StringValue());
    return true;
}

void GBoolRemoteData::SetDefault(engine::RemoteConfigDefaults& defaults) const { defaults.insert_or_assign(Key(), Default()); }

bool GBoolRemoteData::UpdateValue(const engine::ConfigValue& value) {
    std::optional<bool> read = value.BooleanValue();
    if (read) SetValue(*read);
    return read.has_value();
}

void GIntRemoteData::SetDefault(engine::RemoteConfigDefaults& defaults) const {
    defaults.insert_or_assign(Key(), int64_t{Default()});
}

bool GIntRemoteData::UpdateValue(const engine::ConfigValue& value) {
    std::optional<int64_t> read = value.LongValue();
    if (!read) return false;
    auto low = static_cast<int32_t>(static_cast<uint32_t>(*read));
    if ((m_Min && low < *m_Min) || (m_Max && low > *m_Max)) {
        engine::Log::Error("GIntRemoteData - UpdateValue\n\tkey:" + Key() + "\n\tvalue:" + std::to_string(low) +
                           "\n\tstatus:out_of_range, default " + std::to_string(Default()));
        low = Default();
    }
    SetValue(low);
    return true;
}

void GLongRemoteData::SetDefault(engine::RemoteConfigDefaults& defaults) const { defaults.insert_or_assign(Key(), Default()); }

bool GLongRemoteData::UpdateValue(const engine::ConfigValue& value) {
    std::optional<int64_t> read = value.LongValue();
    if (read) SetValue(*read);
    return read.has_value();
}

void GFloatRemoteData::SetDefault(engine::RemoteConfigDefaults& defaults) const {
    defaults.insert_or_assign(Key(), double{Default()});
}

bool GFloatRemoteData::UpdateValue(const engine::ConfigValue& value) {
    std::optional<double> read = value.DoubleValue();
    if (!read || std::fabs(*read) > std::numeric_limits<float>::max()) return false;  // no float holds it
    SetValue(static_cast<float>(*read));
    return true;
}

void GDoubleRemoteData::SetDefault(engine::RemoteConfigDefaults& defaults) const { defaults.insert_or_assign(Key(), Default()); }

bool GDoubleRemoteData::UpdateValue(const engine::ConfigValue& value) {
    std::optional<double> read = value.DoubleValue();
    if (read) SetValue(*read);
    return read.has_value();
}
