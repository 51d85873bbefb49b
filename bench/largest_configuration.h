#pragma once

#include <QString>

// Writes the largest configuration the editors let a user build into dir: all 51 communication
// parameters set, TLS with the known certificates in force, a key and both certificates of 3 KB,
// 10 known certificates of 2 KB and 50 enabled variables with 60-character names.
void writeLargestConfiguration(const QString &dir);
