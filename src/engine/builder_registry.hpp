#pragma once
// Builders looked up by name: scenes and object templates.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quon::engine {

template <class BuilderType>
class BuilderRegistry {
public:
    using Builder = BuilderType;

    // `kind` ("scene", "template") names what is missing in errors.
    explicit BuilderRegistry(std::string_view kind) : kind_(kind) {}

    void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }  // replaces one of the same name
    bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, builder] : builders_) names.push_back(name);
        return names;
    }

    // Throws std::out_of_range naming the kind and the name when it is unknown, so the caller
    // sees the typo.
    const Builder& Get(std::string_view name) const {
        auto it = builders_.find(name);
        if (it == builders_.end()) throw std::out_of_range("unknown " + kind_ + " '" + std::string(name) + "'");
        return it->second;
    }

private:
    std::string kind_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace quon::engine
