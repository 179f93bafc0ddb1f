#include "actions/win32/winmm_mixer_device.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/code_page.h"

namespace corvane::win32 {
namespace {

#if !defined(_WIN64)
// The records of 32-bit Windows, passed to the system with these sizes.
static_assert(sizeof(MIXERCAPSA) == 48);
static_assert(sizeof(MIXERLINEA) == 168);
static_assert(sizeof(MIXERCONTROLA) == 148);
static_assert(sizeof(MIXERLINECONTROLSA) == 24);
static_assert(sizeof(MIXERCONTROLDETAILS) == 24);
#endif
static_assert(sizeof(MIXERCONTROLDETAILS_UNSIGNED) == sizeof(std::uint32_t));

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// The text of a fixed 8-bit name field up to its first NUL, as UTF-8 of at most
// maxBytes bytes, cut before a character rather than inside one.
std::string FieldName(const char* field, std::size_t fieldSize, std::size_t maxBytes) {
    std::string name = AnsiToUtf8(std::string_view(field, strnlen(field, fieldSize)));
    if (name.size() > maxBytes) {
        std::size_t end = maxBytes;
        while (end > 0 && IsUtf8Continuation(name[end])) {
            --end;
        }
        name.resize(end);
    }
    return name;
}

MixerControlInfo ControlInfo(const MIXERCONTROLA& record) {
    MixerControlInfo control;
    control.ControlId = record.dwControlID;
    control.ControlType = record.dwControlType;
    control.Flags = record.fdwControl;
    control.MultipleItems = record.cMultipleItems;
    // The steps of a fader; the union holds other metrics for other controls.
    if (record.dwControlType == kMixerControlVolume) {
        control.Steps = record.Metrics.cSteps;
    }
    return control;
}

// The value count of a details request: channel by channel, item by item.
std::size_t ValueCount(const MixerDetailsRequest& request) {
    const std::size_t items = request.MultipleItems == 0 ? 1 : request.MultipleItems;
    return std::size_t{request.Channels} * items;
}

MIXERCONTROLDETAILS DetailsRecord(const MixerDetailsRequest& request, void* values) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof(details);
    details.dwControlID = request.ControlId;
    details.cChannels = request.Channels;
    details.cMultipleItems = request.MultipleItems;
    details.cbDetails = sizeof(MIXERCONTROLDETAILS_UNSIGNED);
    details.paDetails = values;
    return details;
}

}  // namespace

WinmmMixerDevice::~WinmmMixerDevice() {
    mixerClose(handle_);
}

HMIXEROBJ WinmmMixerDevice::Object() const {
    return reinterpret_cast<HMIXEROBJ>(handle_);
}

bool WinmmMixerDevice::GetDeviceCaps(MixerDeviceCaps& caps) {
    MIXERCAPSA record{};
    if (mixerGetDevCapsA(deviceId_, &record, sizeof(record)) != MMSYSERR_NOERROR) {
        return false;
    }
    caps.ManufacturerId = record.wMid;
    caps.ProductId = record.wPid;
    caps.DriverVersion = record.vDriverVersion;
    caps.ProductName = FieldName(record.szPname, sizeof(record.szPname), kMixerProductNameMax);
    caps.DestinationCount = record.cDestinations;
    return true;
}

bool WinmmMixerDevice::GetLine(MIXERLINEA& record, DWORD query, MixerLineInfo& line) {
    record.cbStruct = sizeof(record);
    if (mixerGetLineInfoA(Object(), &record, MIXER_OBJECTF_HMIXER | query) != MMSYSERR_NOERROR) {
        return false;
    }
    line.Destination = record.dwDestination;
    line.Source = record.dwSource;
    line.LineId = record.dwLineID;
    line.Channels = record.cChannels;
    line.Connections = record.cConnections;
    line.Controls = record.cControls;
    line.Name = FieldName(record.szName, sizeof(record.szName), kMixerLineNameMax);
    return true;
}

bool WinmmMixerDevice::GetDestinationLine(std::uint32_t destination, MixerLineInfo& line) {
    MIXERLINEA record{};
    record.dwDestination = destination;
    return GetLine(record, MIXER_GETLINEINFOF_DESTINATION, line);
}

bool WinmmMixerDevice::GetSourceLine(std::uint32_t destination, std::uint32_t source,
                                     MixerLineInfo& line) {
    MIXERLINEA record{};
    record.dwDestination = destination;
    record.dwSource = source;
    return GetLine(record, MIXER_GETLINEINFOF_SOURCE, line);
}

bool WinmmMixerDevice::GetAllLineControls(std::uint32_t lineId,
                                          std::span<MixerControlInfo> controls) {
    if (controls.empty()) {
        return false;
    }
    std::vector<MIXERCONTROLA> records(controls.size());
    MIXERLINECONTROLSA query{};
    query.cbStruct = sizeof(query);
    query.dwLineID = lineId;
    query.cControls = static_cast<DWORD>(records.size());
    query.cbmxctrl = sizeof(MIXERCONTROLA);
    query.pamxctrl = records.data();
    if (mixerGetLineControlsA(Object(), &query,
                              MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ALL) !=
        MMSYSERR_NOERROR) {
        return false;
    }
    for (std::size_t index = 0; index < records.size(); ++index) {
        controls[index] = ControlInfo(records[index]);
    }
    return true;
}

bool WinmmMixerDevice::GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                            MixerControlInfo& control) {
    MIXERCONTROLA record{};
    MIXERLINECONTROLSA query{};
    query.cbStruct = sizeof(query);
    query.dwLineID = lineId;
    query.dwControlType = controlType;
    query.cControls = 1;
    query.cbmxctrl = sizeof(MIXERCONTROLA);
    query.pamxctrl = &record;
    if (mixerGetLineControlsA(Object(), &query,
                              MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR) {
        return false;
    }
    control = ControlInfo(record);
    return true;
}

bool WinmmMixerDevice::GetControlDetails(const MixerDetailsRequest& request,
                                         std::span<std::uint32_t> values) {
    if (values.empty() || values.size() != ValueCount(request)) {
        return false;
    }
    MIXERCONTROLDETAILS details = DetailsRecord(request, values.data());
    return mixerGetControlDetailsA(Object(), &details,
                                   MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
}

bool WinmmMixerDevice::SetControlDetails(const MixerDetailsRequest& request,
                                         std::span<const std::uint32_t> values) {
    if (values.empty() || values.size() != ValueCount(request)) {
        return false;
    }
    // The system takes a writable buffer even for a write.
    std::vector<DWORD> buffer(values.begin(), values.end());
    MIXERCONTROLDETAILS details = DetailsRecord(request, buffer.data());
    return mixerSetControlDetails(Object(), &details,
                                  MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
}

}  // namespace corvane::win32
