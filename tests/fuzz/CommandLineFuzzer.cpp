// Fuzzes the command line: the input is split at NUL bytes into arguments. Every command line
// is either taken or refused with a reason, and --help always has its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<char*> args;
    for (std::string& word : words) {
        args.push_back(word.data());
    }
    std::string why;
    const auto options = parse_app_options(args, &why);
    if (!options && why.empty()) {
        __builtin_trap();  // a refused command line says why
    }
    if (app_usage("toontiles").empty()) {
        __builtin_trap();
    }
    return 0;
}
