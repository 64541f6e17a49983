#include "game/services/OrbUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace grove {
namespace {
std::string& Override() {
    static std::string language;
    return language;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

engine::GameObject* OrbUtils::FindGameObjectByName(const engine::GameObject* parent,
                                                   const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* c : parent->transform()->children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

void OrbUtils::SetLanguage(const std::string& language) {
    Override() = language;
}

std::string OrbUtils::GetLanguage() {
    std::string lang = Lower(Override());
    if (lang.empty()) {
        // Locale names such as zh_CN.UTF-8 or en_US.
        const char* env = std::getenv("LC_ALL");
        if (!env || !*env) env = std::getenv("LANG");
        std::string locale = env ? Lower(env) : "";
        lang = locale.rfind("zh", 0) == 0 ? "chinese" : "english";
    }
    if (lang == "chinesesimplified" || lang == "zh" || lang == "zh_cn") return "chinese";
    return lang;
}

}  // namespace grove
