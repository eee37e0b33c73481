// Both save-record readers: what they accept is a table of five descending scores per hero (or six
// flag pairs), and writing it back and reading it again changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/save/SaveXml.h"

using namespace QuorvexVR::Application::Game::Scoring;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto scores = SaveXml::ReadFinalSaveData(text, why)) {
        FinalSaveData copy = *scores;
        for (SaveLocation location : {SaveLocation::Thalvor, SaveLocation::Corvane, SaveLocation::Halvek,
                                      SaveLocation::Zephran, SaveLocation::Kestamir, SaveLocation::Orthelle}) {
            const std::vector<int>& list = *copy.ListFor(location);
            if (list.size() != FinalSaveData::TableLength || !std::is_sorted(list.begin(), list.end(), std::greater<int>()))
                __builtin_trap();
        }
        const std::string written = SaveXml::Write(*scores);
        const auto again = SaveXml::ReadFinalSaveData(written, why);
        if (!again || SaveXml::Write(*again) != written) __builtin_trap();
    }
    if (const auto suits = SaveXml::ReadUnlockedSuitData(text, why)) {
        const std::string written = SaveXml::Write(*suits);
        const auto again = SaveXml::ReadUnlockedSuitData(written, why);
        if (!again || SaveXml::Write(*again) != written) __builtin_trap();
    }
    return 0;
}
