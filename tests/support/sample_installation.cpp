/*
 * Turns a test's optional values into a house based on the sample house file, and serves that
 * house on a fake gateway. The file is loaded once and stays unaltered: SampleHouse and
 * SampleStatus change copies, so one test's values do not reach another. SampleHouse puts in the
 * single values, then the style, then the pool lights, and ServeSampleInstallation takes any kept
 * state on top before serving. A refused value fails the test without stopping it.
 */
#include "support/sample_installation.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

constexpr uint16_t kStatusRequest = 0x30EE;

// The house file as read once for the whole test program.
const samplegateway::House& LoadedHouse() {
    // The load runs on the first call only. If it fails, the failure lands in the test that asked
    // first, and a default House is kept for all later calls.
    static const samplegateway::House house = [] {
        std::string error;
        std::optional<samplegateway::House> loaded = samplegateway::House::Load(ZV_SAMPLE_HOUSE, &error);
        if (!loaded) ADD_FAILURE() << error;
        return loaded.value_or(samplegateway::House());
    }();
    return house;
}

// Makes a two-field record of each pair, the number widened to int64_t and then the text, in the
// order given.
std::vector<std::vector<samplegateway::Value>> Records(const std::vector<std::pair<int32_t, std::string>>& pairs) {
    std::vector<std::vector<samplegateway::Value>> records;
    for (const auto& [number, text] : pairs) records.push_back({int64_t{number}, text});
    return records;
}

// The pool lights as the house file has them, or without them (see SampleInstallation).
void ApplyPoolLights(samplegateway::House& house, const SampleInstallation& sample) {
    // Unset counts as off here, so a house loses its pool lights unless the test asks for them;
    // other unset values leave the file's own in place.
    if (sample.poolLights.value_or(false)) return;
    constexpr int64_t kHeatPump = 0x02;
    constexpr int64_t kColourLights = 0x08;
    constexpr int64_t kPoolDimmer = 511;
    constexpr int64_t kDeckLight = 512;
    // The equipment asked for, or the house's heat pump, without the colour lights.
    const int64_t equipment = sample.equipment ? (*sample.equipment & ~kColourLights) : kHeatPump;
    // Overwrites what SampleHouse put in from the same field. Equipment 0x0A, for example, becomes
    // 0x0A & ~0x08 = 0x02.
    EXPECT_TRUE(house.Set("tablet_equipment", equipment));
    // If removing the first circuit fails, && skips the second, and the one expectation reports
    // both.
    EXPECT_TRUE(house.RemoveRecord("tablet_circuits", kPoolDimmer) &&
                house.RemoveRecord("tablet_circuits", kDeckLight));
    // Each row is a colour's name, then its red, green and blue.
    const std::vector<std::vector<samplegateway::Value>> twoColours = {
        {std::string("White"), int64_t{255}, int64_t{255}, int64_t{255}},
        {std::string("Blue"), int64_t{0}, int64_t{0}, int64_t{255}}};
    EXPECT_TRUE(house.SetList("tablet_colours", twoColours));
}

// Does nothing for an unset value. Otherwise `apply` must return whether the house took it; `name`
// serves only the failure message.
template <class T, class Apply>
void Put(const std::optional<T>& value, const char* name, Apply apply) {
    if (value) {
        EXPECT_TRUE(apply(*value)) << "the sample house has no " << name << " for this value";
    }
}

}  // namespace

samplegateway::House SampleHouse(const SampleInstallation& sample) {
    samplegateway::House house = LoadedHouse();
    // These helpers each return a setter bound to one name. The setters hold the local house by
    // reference, so they must not outlive this call.
    auto set = [&house](const char* name) {
        return [&house, name](const auto& value) { return house.Set(name, value); };
    };
    auto number = [&house](const char* name) {
        return [&house, name](auto value) { return house.Set(name, int64_t{value}); };
    };
    auto flag = [&house](const char* name) { return [&house, name](bool on) { return house.SetSwitch(name, on); }; };
    auto list = [&house](const char* name) {
        return [&house, name](const auto& pairs) { return house.SetList(name, Records(pairs)); };
    };
    Put(sample.adapterVersion, "adapter_version", set("adapter_version"));
    Put(sample.adapterName, "adapter_name", set("adapter_name"));
    Put(sample.layout4, "layout4", flag("layout4"));
    // The page list switch follows the type, so the two cannot disagree: type 6 turns it on, type
    // 2 turns it off. With no type given, both stay as the file has them.
    Put(sample.adapterType, "adapter_type", [&](int32_t type) {
        return house.Set("adapter_type", int64_t{type}) &&
               house.SetSwitch("page_list", type == 1 || type == 6 || type == 7);
    });
    Put(sample.controllerType, "controller_type", number("controller_type"));
    Put(sample.equipment, "tablet_equipment", number("tablet_equipment"));
    Put(sample.clockHasDaylightSaving, "clock_dst", flag("clock_dst"));
    Put(sample.gmtOffset, "gmt_offset", number("gmt_offset"));
    Put(sample.homePage, "home_page", number("home_page"));
    Put(sample.homePages, "home_pages", list("home_pages"));
    // The menu of every screen, small ones' included.
    Put(sample.menu, "menu",
        [&](const MenuEntries& entries) { return list("menu")(entries) && list("small_menu")(entries); });
    // A home page in place of the full one.
    auto home = [&house](const char* name) {
        // Always writes the two switches as opposites: true shows the named home and turns the
        // full one off, false does the reverse.
        return [&house, name](bool on) { return house.SetSwitch(name, on) && house.SetSwitch("full_home", !on); };
    };
    Put(sample.cameraHome, "camera_home", home("camera_home"));
    Put(sample.climateHome, "climate_home", home("climate_home"));
    // Changes a single field of the spa circuit's record, so the circuit's other fields keep the
    // file's values.
    Put(sample.spaRunTime, "tablet_circuits", [&house](uint16_t minutes) {
        constexpr int64_t kSpa = 500;
        constexpr size_t kRunTimeColumn = 10;
        return house.SetRecordField("tablet_circuits", kSpa, kRunTimeColumn, int64_t{minutes});
    });
    // Comes after the single values, so anything the style also sets ends up as the style has it.
    if (sample.style) {
        EXPECT_TRUE(samplegateway::ApplyStyle(house, *sample.style));
    }
    // Must follow the equipment value above, or that would bring the colour lights flag back.
    ApplyPoolLights(house, sample);
    return house;
}

std::shared_ptr<samplegateway::Pacer> ServeSampleInstallation(FakeGateway& gateway, const SampleInstallation& sample) {
    samplegateway::House house = SampleHouse(sample);
    samplegateway::ServeOptions options;
    // The state is taken before serving starts, so its changes win over the test's values. The
    // same path is then handed to the options, where later changes are kept.
    if (sample.keptIn) {
        std::string problem;
        EXPECT_TRUE(samplegateway::TakeState(house, *sample.keptIn, &problem)) << problem;
        options.keeping.path = *sample.keptIn;
    }
    std::shared_ptr<samplegateway::Pacer> pacer = samplegateway::Serve(gateway.Engine(), house, options);
    // Depends on a style being given at all, not on which one it is.
    if (sample.style) samplegateway::ServeSkinPicture(gateway.Engine());
    return pacer;
}

// Starts from the loaded house, not from SampleHouse, so no installation values or pool light
// changes apply. The payload is the one the house itself makes for the status request, with these
// four values in place.
Bytes SampleStatus(int32_t linkState, int32_t air, int32_t pool, int32_t spa) {
    samplegateway::House house = LoadedHouse();
    EXPECT_TRUE(house.Set("link_state", int64_t{linkState}) && house.Set("air_temperature", int64_t{air}) &&
                house.Set("pool_temperature", int64_t{pool}) && house.Set("spa_temperature", int64_t{spa}));
    return house.Payload(kStatusRequest);
}

}  // namespace testsupport
