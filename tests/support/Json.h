#pragma once
// A small JSON reader for test data (the corpus manifest): objects, arrays,
// strings with the common escapes, numbers, true, false and null. Malformed
// text raises std::runtime_error.

#include <map>
#include <memory>
#include <string>
#include <vector>

class TJson {
public:
    enum class TKind { Null, Boolean, Number, String, Array, Object };

    static TJson Parse(const std::string& Text);

    TKind Kind() const { return FKind; }
    bool Boolean() const { return FBoolean; }
    double Number() const { return FNumber; }
    const std::string& String() const { return FString; }
    const std::vector<TJson>& Array() const { return FArray; }
    const std::map<std::string, TJson>& Object() const { return FObject; }
    // The member Key of an object; raises std::runtime_error when missing.
    const TJson& operator[](const std::string& Key) const;
    bool Has(const std::string& Key) const { return FObject.count(Key) != 0; }

private:
    friend class TJsonParser;
    TKind FKind = TKind::Null;
    bool FBoolean = false;
    double FNumber = 0;
    std::string FString;
    std::vector<TJson> FArray;
    std::map<std::string, TJson> FObject;
};
