#include "FolderNeighbour.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The run of characters of one kind (digits or not) from Position on.
QStringView RunAt(const QString& Name, qsizetype Position)
{
    const bool Digits = Name[Position].isDigit();
    qsizetype End = Position;
    while (End < Name.size() && Name[End].isDigit() == Digits)
        ++End;
    return QStringView(Name).mid(Position, End - Position);
}

// Runs of digits compare as numbers of any length: fewer digits (leading
// zeros aside) is smaller.
int CompareNumbers(QStringView A, QStringView B)
{
    while (A.size() > 1 && A.front() == u'0')
        A = A.mid(1);
    while (B.size() > 1 && B.front() == u'0')
        B = B.mid(1);
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    return A.compare(B);
}

// Natural order, without regard to case: runs of digits by their numbers,
// the rest as text. QCollator's numeric mode would do, but it is not there
// in every locale (not in "C"). Names that differ only in case or leading
// zeros still come in a fixed order.
int CompareNatural(const QString& A, const QString& B)
{
    qsizetype PosA = 0, PosB = 0;
    while (PosA < A.size() && PosB < B.size()) {
        const QStringView RunA = RunAt(A, PosA), RunB = RunAt(B, PosB);
        const bool Numbers = RunA.front().isDigit() && RunB.front().isDigit();
        const int Order = Numbers ? CompareNumbers(RunA, RunB) : RunA.compare(RunB, Qt::CaseInsensitive);
        if (Order != 0)
            return Order;
        PosA += RunA.size();
        PosB += RunB.size();
    }
    if ((PosA < A.size()) != (PosB < B.size()))
        return PosA < A.size() ? 1 : -1;
    return A.compare(B);
}

}  // namespace

QString FolderNeighbour(const QString& File, int Direction)
{
    const QFileInfo Info(File);
    const QString Name = Info.fileName();
    const QStringList Names =
        Info.dir().entryList({QStringLiteral("*.fli"), QStringLiteral("*.flc")}, QDir::Files | QDir::Readable);
    // The nearest name on the asked side of File's own.
    QString Found;
    for (const QString& Candidate : Names) {
        const int Side = CompareNatural(Candidate, Name);
        if (Side == 0 || (Side > 0) != (Direction > 0))
            continue;
        if (Found.isEmpty() || (CompareNatural(Candidate, Found) < 0) == (Direction > 0))
            Found = Candidate;
    }
    return Found.isEmpty() ? QString() : Info.dir().filePath(Found);
}
