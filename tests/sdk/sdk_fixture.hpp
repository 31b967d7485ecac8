#pragma once
// A runtime with a data folder and a content folder of the test's own, both fresh, for the
// services that keep files: the folders go with the fixture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/runtime.hpp"

namespace sdk_test {

struct FolderFixture : ::testing::Test {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("ws_sdk_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path data = root / "data";
    std::filesystem::path content = root / "content";
    std::optional<engine::Runtime> rt;

    FolderFixture() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(content);
        put(content / "settings.json", "{}");
    }
    ~FolderFixture() override {
        rt.reset();
        std::filesystem::remove_all(root);
    }
    // A fresh process on the same folders (the last one ends as a quit would).
    engine::Runtime& start() {
        rt.reset();
        rt.emplace(engine::RuntimeConfig{.data_dir = data, .content_dir = content, .log_echo = false});
        rt->scenes().add("s", [] {});
        rt->scenes().load("s");
        rt->frame(1.0 / 60);
        return *rt;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
    static void put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace sdk_test
