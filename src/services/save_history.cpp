// The clear history in the save file: what the stats view draws from. Kept from the first
// clear that records it on; older saves simply start with an empty history.
#include <cstddef>

#include "services/save_manager.hpp"

namespace tw {

using json = nlohmann::json;

void SaveManager::record_clear_history(const json& entry) {
    if (!entry.is_object()) return;
    json& root = _root();
    json history = root.value("clear_history", json::array());
    if (!history.is_array()) history = json::array();
    history.push_back(entry);
    if (history.size() > CLEAR_HISTORY_CAP) {
        const auto drop = static_cast<std::ptrdiff_t>(history.size() - CLEAR_HISTORY_CAP);
        history.erase(history.begin(), history.begin() + drop);
    }
    root["clear_history"] = std::move(history);
    save();
}

json SaveManager::clear_history() const {
    if (!data.is_object()) return json::array();
    const auto it = data.find("clear_history");
    if (it == data.end() || !it->is_array()) return json::array();
    json out = json::array();
    for (const json& entry : *it) {
        if (entry.is_object()) out.push_back(entry);
    }
    return out;
}

}  // namespace tw
