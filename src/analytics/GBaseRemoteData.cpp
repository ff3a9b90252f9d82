/*
 * Moves remote values between the service's types and the variables' own types, and refreshes a
 * variable from the service. OnServiceUpdated fetches the value for the key and passes it to the
 * virtual UpdateValue, which picks the matching Read; ToDefault goes the other way.
 */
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

// The base call has already stored the converted number, so Value() below is the new one. With
// range 10 to 60 and default 30, a served 90 is stored, found too large and replaced by 30.
bool GIntRemoteData::UpdateValue(const engine::ConfigValue& value) {
    if (!GRemoteData::UpdateValue(value)) return false;
    if ((m_Min && Value() < *m_Min) || (m_Max && Value() > *m_Max)) {
        engine::Log::Error("GIntRemoteData - UpdateValue\n\tkey:" + Key() + "\n\tvalue:" + std::to_string(Value()) +
                           "\n\tstatus:out_of_range, default " + std::to_string(Default()));
        ResetValue();
    }
    // A replaced value still counts as handled: returning false would make OnServiceUpdated log a
    // second error saying the old value was kept.
    return true;
}

namespace GRemoteValue {

engine::RemoteConfigDefault ToDefault(const std::string& value) { return value; }
engine::RemoteConfigDefault ToDefault(bool value) { return value; }
engine::RemoteConfigDefault ToDefault(int32_t value) { return int64_t{value}; }
engine::RemoteConfigDefault ToDefault(int64_t value) { return value; }
engine::RemoteConfigDefault ToDefault(float value) { return double{value}; }
engine::RemoteConfigDefault ToDefault(double value) { return value; }

bool Read(const engine::ConfigValue& value, std::string& out) {
    out = value.StringValue();
    return true;
}

// Takes what the service read, when it read anything.
template <class T, class From>
bool Take(const std::optional<From>& read, T& out) {
    // Without a reading, out keeps what the caller put there.
    if (read) out = static_cast<T>(*read);
    return read.has_value();
}

bool Read(const engine::ConfigValue& value, bool& out) { return Take(value.BooleanValue(), out); }
bool Read(const engine::ConfigValue& value, int64_t& out) { return Take(value.LongValue(), out); }
bool Read(const engine::ConfigValue& value, double& out) { return Take(value.DoubleValue(), out); }

bool Read(const engine::ConfigValue& value, int32_t& out) {
    std::optional<int64_t> read = value.LongValue();
    // Going through uint32_t keeps the low 32 bits: 4294967301 (2^32 + 5) becomes 5, and
    // 3000000000 becomes -1294967296.
    if (read) out = static_cast<int32_t>(static_cast<uint32_t>(*read));
    return read.has_value();
}

bool Read(const engine::ConfigValue& value, float& out) {
    std::optional<double> read = value.DoubleValue();
    // Checked before the cast, because converting a double beyond float's range is undefined; 1e39
    // is refused here.
    if (!read || std::fabs(*read) > std::numeric_limits<float>::max()) return false;  // no float holds it
    out = static_cast<float>(*read);
    return true;
}

}  // namespace GRemoteValue
