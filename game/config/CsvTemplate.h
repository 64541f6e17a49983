#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/base/EnumInfo.h"
#include "game/config/ConfigManager.h"
#include "game/config/TableCell.h"
#include "game/config/TableMap.h"
#include "game/config/TableRow.h"

namespace grove {

namespace table_detail {

// A key part in its ordinary text form: texts as they are, numbers in decimal, enumerations by name.
template <class K>
std::string KeyPart(const K& part) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>)
        return std::string(std::string_view(part));
    else if constexpr (NamedEnum<K>)
        return EnumString(part);
    else if constexpr (std::is_same_v<K, bool>)
        return part ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<K>)
        return fmt::format("{}", part);
    else
        static_assert(!sizeof(K), "a key part is a text, a number or a named enumeration");
}

}  // namespace table_detail

// The common pattern of every table record class T (CRTP). T provides
//   static constexpr std::string_view kName;   // the class name, used in messages
//   static constexpr size_t kColumns;          // cells every row must carry
//   void Read(const TableRow& row);            // the fields after the key
// and optionally `static void AfterParse()` to check the table as a whole.
// The text is handed over by ConfigManager and parsed on the first look-up.
template <class T>
class CsvTemplate {
  public:
    using Ptr = std::shared_ptr<T>;

    std::string key;

    static void SetSerializeCsv(std::string csv) {
        RegisterReset();
        sCSV = std::move(csv);
        sInitialized = false;
    }

    static void Serialize() {
        RegisterReset();
        ConfigManager::Initialize();
        if (sInitialized) return;
        // Set first, so that a parse that reaches back into this table does not start over.
        sInitialized = true;
        msData.clear();
        if (!sCSV.empty()) {
            auto rows = TableCell::Split(sCSV, "%-%");
            for (size_t r = 0; r < rows.size(); ++r) ParseRow(r + 1, rows[r]);
        }
        if constexpr (requires { T::AfterParse(); }) T::AfterParse();
    }

    template <class... K>
    static Ptr Tem(const K&... keys) {
        Serialize();
        std::string joined;
        bool first = true;
        ((joined += first ? "" : ":", joined += table_detail::KeyPart(keys), first = false), ...);
        return msData.Find(joined);
    }

    // Every record whose key followed by ":" begins with each part followed by ":", in file order.
    template <class... K>
    static std::vector<Ptr> Lis(const K&... keys) {
        Serialize();
        if constexpr (sizeof...(K) == 0) {
            return msData.InOrder();
        } else {
            std::string prefix;
            ((prefix += table_detail::KeyPart(keys), prefix += ":"), ...);
            std::vector<Ptr> found;
            for (const Ptr& record : msData) {
                const std::string& k = record->key;
                bool under = k.starts_with(prefix);
                bool exact = k.size() + 1 == prefix.size() && prefix.starts_with(k);
                if (under || exact) found.push_back(record);
            }
            return found;
        }
    }

    static const TableMap<T>& Dic() {
        Serialize();
        return msData;
    }

  protected:
    static inline std::string sCSV;
    static inline bool sInitialized = false;
    static inline TableMap<T> msData;

  private:
    static void ParseRow(size_t number, std::string_view text) {
        auto cells = TableCell::Split(text, "%^%");
        if (cells.size() < T::kColumns) {
            engine::Log::Error(fmt::format("{}: row {} has {} cells where {} are needed; the row is skipped",
                                           T::kName, number, cells.size(), T::kColumns));
            return;
        }
        std::string rowKey(cells[0]);
        if (msData.Contains(rowKey)) {
            engine::Log::Error(fmt::format("{}: row {} repeats the key \"{}\"; the row is skipped", T::kName,
                                           number, rowKey));
            return;
        }
        auto record = std::make_shared<T>();
        record->key = rowKey;
        record->Read(TableRow(T::kName, std::move(cells)));
        msData.Add(rowKey, std::move(record));
    }

    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        engine::Statics::OnReset([] {
            sCSV.clear();
            sInitialized = false;
            msData.clear();
        });
    }
};

}  // namespace grove
