// Start-up's first step: the program folder, Config.ini and a one-line
// account of what it gave.
#pragma once

#include <string>

class DataConfig;

// Finds the program folder, makes it current and reads its Config.ini into
// `config` and the current set of layouts. 0 done, 1 failure (message shown).
int LoadProgramConfig(DataConfig& config);

// Makes `folder` current and reads its Config.ini into `config` and the
// current set. 0 done, 1 failure (message shown).
int LoadConfigFromFolder(DataConfig& config, const std::string& folder);

// "Config.ini: 11 data file layouts, list-exchange protocol 2." for the
// layouts of the current set and the protocol of `config`.
std::string ConfigSummary(const DataConfig& config);
