#pragma once
// The inspection of a file as one JSON object; the README lists its fields.

#include "FliFileWalk.h"

#include <QJsonObject>

#include <string>

QJsonObject FileInfoJson(const TFliFileWalk& Walk, const std::string& File);
