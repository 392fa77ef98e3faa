#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/database_manifest.h"

// The identity strings of a database's languages as the C interface hands
// them out (owned here, NUL-terminated, "" where the manifest has none), and
// the manifest for looking languages up by code.
struct TLanguageIdentityStrings {
  TLanguageIdentityStrings() = default;
  TLanguageIdentityStrings(const lexvarn::TManifest& from, std::int32_t count) : manifest(from) {
    for (std::int32_t i = 0; i < count; ++i) {
      tags.push_back(from.Tag(i).value_or(""));
      iso639_1.push_back(from.Iso639_1(i).value_or(""));
      scripts.push_back(from.Script(i).value_or(""));
    }
  }

  lexvarn::TManifest manifest;
  std::vector<std::string> tags;
  std::vector<std::string> iso639_1;  // NOLINT(readability-identifier-naming): named as the standard names the code
  std::vector<std::string> scripts;
};
