#include "sdk/advert_network.hpp"

#include "engine/statics.hpp"

namespace sdk {

namespace {
const engine::StaticReset reset{[] { AdvertNetwork::instance().reset(); }};
}

AdvertNetwork& AdvertNetwork::instance() {
    static AdvertNetwork network;
    return network;
}

void AdvertNetwork::set_metadata(const MetaData& record) { received_.push_back(record); }

const MetaData* AdvertNetwork::last_metadata(const std::string& category) const {
    for (auto it = received_.rbegin(); it != received_.rend(); ++it)
        if (it->category == category) return &*it;
    return nullptr;
}

}  // namespace sdk
