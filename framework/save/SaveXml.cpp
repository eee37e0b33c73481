#include "framework/save/SaveXml.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

namespace QuorvexVR::Application::Game::Scoring {

namespace {

// The record's text form names UTF-16, as the stored form always has; the text itself is 8-bit and
// is read as such whatever the declaration says.
constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>";

struct ScoreList {
    const char* element;
    std::vector<int> FinalSaveData::*list;
};
constexpr ScoreList ScoreLists[] = {
    {"ThalvorScoreData", &FinalSaveData::ThalvorScoreData}, {"CorvaneScoreData", &FinalSaveData::CorvaneScoreData},
    {"HalvekScoreData", &FinalSaveData::HalvekScoreData},   {"ZephranScoreData", &FinalSaveData::ZephranScoreData},
    {"KestamirScoreData", &FinalSaveData::KestamirScoreData}, {"OrthelleScoreData", &FinalSaveData::OrthelleScoreData},
};

struct SuitRecord {
    const char* element;
    SuitData UnlockedSuitData::*suit;
};
constexpr SuitRecord SuitRecords[] = {
    {"ThalvorUnlockStatus", &UnlockedSuitData::ThalvorUnlockStatus},
    {"CorvaneUnlockStatus", &UnlockedSuitData::CorvaneUnlockStatus},
    {"HalvekUnlockStatus", &UnlockedSuitData::HalvekUnlockStatus},
    {"ZephranUnlockStatus", &UnlockedSuitData::ZephranUnlockStatus},
    {"KestamirUnlockStatus", &UnlockedSuitData::KestamirUnlockStatus},
    {"OrthelleUnlockStatus", &UnlockedSuitData::OrthelleUnlockStatus},
};

std::string Serialise(const pugi::xml_document& document) {
    std::ostringstream out;
    out << Declaration;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::string Trim(const char* text) {
    std::string s = text ? text : "";
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool ParseInt(const char* text, int& value) {
    const std::string s = Trim(text);
    if (s.empty()) return false;
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

bool ParseBool(const char* text, bool& value) {
    const std::string s = Trim(text);
    if (s == "true" || s == "1") value = true;
    else if (s == "false" || s == "0") value = false;
    else return false;
    return true;
}

// Parses outside input: bounded size, no document type declaration (so no entity definitions), and
// only the predefined escapes of pugixml.
bool Load(pugi::xml_document& document, const std::string& text, const char* rootName, std::string& why) {
    if (text.size() > SaveXml::MaximumTextLength) {
        why = "the text is longer than " + std::to_string(SaveXml::MaximumTextLength) + " characters";
        return false;
    }
    const unsigned options = (pugi::parse_default | pugi::parse_doctype | pugi::parse_declaration) & ~pugi::parse_pi;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        why = std::string("the text is not XML (") + result.description() + ")";
        return false;
    }
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_doctype) {
            why = "the text carries a document type declaration";
            return false;
        }
    if (std::string(document.document_element().name()) != rootName) {
        why = std::string("the root element is not ") + rootName;
        return false;
    }
    return true;
}

void Normalise(std::vector<int>& list) {
    std::sort(list.begin(), list.end(), std::greater<int>());
    list.resize(FinalSaveData::TableLength, 0);
}

}  // namespace

std::string SaveXml::Write(const FinalSaveData& data) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("FinalSaveData");
    for (const ScoreList& entry : ScoreLists) {
        pugi::xml_node list = root.append_child(entry.element);
        for (int score : data.*entry.list) list.append_child("Score").text().set(score);
    }
    return Serialise(document);
}

std::string SaveXml::Write(const UnlockedSuitData& data) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("UnlockedSuitData");
    for (const SuitRecord& entry : SuitRecords) {
        pugi::xml_node suit = root.append_child(entry.element);
        suit.append_child("UnlockComplete").text().set((data.*entry.suit).UnlockComplete ? "true" : "false");
        suit.append_child("DoUnlock").text().set((data.*entry.suit).DoUnlock ? "true" : "false");
    }
    return Serialise(document);
}

std::optional<FinalSaveData> SaveXml::ReadFinalSaveData(const std::string& text, std::string& why) {
    pugi::xml_document document;
    if (!Load(document, text, "FinalSaveData", why)) return std::nullopt;
    FinalSaveData data;
    pugi::xml_node root = document.document_element();
    for (const ScoreList& entry : ScoreLists) {
        pugi::xml_node list = root.child(entry.element);
        if (!list) {
            why = std::string("the list ") + entry.element + " is missing";
            return std::nullopt;
        }
        std::vector<int>& scores = data.*entry.list;
        for (pugi::xml_node score : list.children("Score")) {
            int value = 0;
            if (!ParseInt(score.child_value(), value)) {
                why = std::string("a score of ") + entry.element + " is not a 32-bit integer";
                return std::nullopt;
            }
            // Bounded by the size cap; a longer list is cut to five below.
            scores.push_back(value);
        }
        Normalise(scores);
    }
    return data;
}

std::optional<UnlockedSuitData> SaveXml::ReadUnlockedSuitData(const std::string& text, std::string& why) {
    pugi::xml_document document;
    if (!Load(document, text, "UnlockedSuitData", why)) return std::nullopt;
    UnlockedSuitData data;
    pugi::xml_node root = document.document_element();
    for (const SuitRecord& entry : SuitRecords) {
        pugi::xml_node suit = root.child(entry.element);
        if (!suit) {
            why = std::string("the record ") + entry.element + " is missing";
            return std::nullopt;
        }
        SuitData& flags = data.*entry.suit;
        pugi::xml_node complete = suit.child("UnlockComplete");
        pugi::xml_node unlock = suit.child("DoUnlock");
        if (!complete || !unlock || !ParseBool(complete.child_value(), flags.UnlockComplete) ||
            !ParseBool(unlock.child_value(), flags.DoUnlock)) {
            why = std::string("the flags of ") + entry.element + " are missing or not true or false";
            return std::nullopt;
        }
    }
    return data;
}

}  // namespace QuorvexVR::Application::Game::Scoring
