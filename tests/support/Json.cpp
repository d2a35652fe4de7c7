/*
 * Reads JSON by recursive descent over one string, with a single offset that moves forward as text
 * is accepted. Parse makes a short-lived parser whose Document reads one value and then insists
 * that just white space is left; Value calls itself for the members of objects and arrays. Errors
 * leave as exceptions that carry the offset, so no half-built value reaches the caller.
 */
#include "Json.h"

#include <cstdlib>
#include <stdexcept>

class TJsonParser {
public:
    explicit TJsonParser(const std::string& Text) : FText(Text) {}

    TJson Document()
    {
        TJson Result = Value();
        SkipSpace();
        if (FAt != FText.size())
            Fail("text after the value");
        return Result;
    }

private:
    [[noreturn]] void Fail(const std::string& What) const
    {
        throw std::runtime_error("JSON: " + What + " at offset " + std::to_string(FAt));
    }

    void SkipSpace()
    {
        while (FAt < FText.size() && (FText[FAt] == ' ' || FText[FAt] == '\n' || FText[FAt] == '\r' || FText[FAt] == '\t'))
            ++FAt;
    }

    bool Accept(char Wanted)
    {
        SkipSpace();
        if (FAt < FText.size() && FText[FAt] == Wanted) {
            ++FAt;
            return true;
        }
        return false;
    }

    void Expect(char Wanted)
    {
        if (!Accept(Wanted))
            Fail(std::string("expected '") + Wanted + "'");
    }

    // Value has checked that FAt is inside the text, as compare needs. What follows the word is
    // left to the caller: in "truex" the word is taken and the x then fails in Document.
    bool AcceptWord(const char* Word)
    {
        const std::string Text(Word);
        if (FText.compare(FAt, Text.size(), Text) != 0)
            return false;
        FAt += Text.size();
        return true;
    }

    TJson Value()
    {
        SkipSpace();
        if (FAt >= FText.size())
            Fail("unexpected end");
        TJson Result;
        const char First = FText[FAt];
        if (First == '{') {
            Result.FKind = TJson::TKind::Object;
            ++FAt;
            // An empty object is handled first, because the loop demands a key: after the comma of
            // {"a":1,} StringBody meets the brace and fails.
            if (!Accept('}')) {
                do {
                    SkipSpace();
                    std::string Key = StringBody();
                    Expect(':');
                    // A key given twice keeps its last value.
                    Result.FObject[std::move(Key)] = Value();
                } while (Accept(','));
                Expect('}');
            }
        } else if (First == '[') {
            Result.FKind = TJson::TKind::Array;
            ++FAt;
            if (!Accept(']')) {
                do
                    Result.FArray.push_back(Value());
                while (Accept(','));
                Expect(']');
            }
        } else if (First == '"') {
            Result.FKind = TJson::TKind::String;
            Result.FString = StringBody();
        } else if (AcceptWord("true") || AcceptWord("false")) {
            Result.FKind = TJson::TKind::Boolean;
            // FAt is now past the word, so its last two letters tell the two apart: "ue" for true,
            // "se" for false.
            Result.FBoolean = FText[FAt - 1] == 'e' && FText[FAt - 2] == 'u';
        } else if (AcceptWord("null")) {
        } else {
            const char* Start = FText.c_str() + FAt;
            char* End = nullptr;
            Result.FKind = TJson::TKind::Number;
            Result.FNumber = std::strtod(Start, &End);
            // strtod leaves End at Start when it finds no number, which is how a stray character
            // is noticed, such as the bracket after the comma in [1,].
            if (End == Start)
                Fail("unexpected character");
            FAt += size_t(End - Start);
        }
        return Result;
    }

    std::string StringBody()
    {
        if (FAt >= FText.size() || FText[FAt] != '"')
            Fail("expected a string");
        ++FAt;
        std::string Out;
        // An escaped quote is consumed inside the loop, so it does not end the string.
        while (FAt < FText.size() && FText[FAt] != '"') {
            char C = FText[FAt++];
            if (C == '\\') {
                if (FAt >= FText.size())
                    Fail("unfinished escape");
                C = FText[FAt++];
                switch (C) {
                    case 'n': C = '\n'; break;
                    case 't': C = '\t'; break;
                    case 'r': C = '\r'; break;
                    case 'b': C = '\b'; break;
                    case 'f': C = '\f'; break;
                    case '"': case '\\': case '/': break;
                    default: Fail("unsupported escape");  // \u is not needed by our data
                }
            }
            Out += C;
        }
        if (FAt >= FText.size())
            Fail("unfinished string");
        ++FAt;
        return Out;
    }

    const std::string& FText;
    size_t FAt = 0;
};

TJson TJson::Parse(const std::string& Text)
{
    return TJsonParser(Text).Document();
}

const TJson& TJson::operator[](const std::string& Key) const
{
    // A value of another kind has an empty map, so it raises the same error as a missing key.
    const auto Found = FObject.find(Key);
    if (Found == FObject.end())
        throw std::runtime_error("JSON: no member '" + Key + "'");
    return Found->second;
}
