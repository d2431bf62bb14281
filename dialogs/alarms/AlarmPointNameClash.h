#pragma once
// The name an imported alarm point takes when the project has a point of
// that name already: its name with " - copy" appended, as often as it takes.

class TAlarmPoint;
class TAlarmPointDataBase;

// When the installed database (null for none) or the edited one holds a
// point of the imported point's name, " - copy" is appended to the name,
// and appended again while the edited database holds a point of the new
// name: once renamed, the point joins the edited database, so only that one
// is asked. Names compare exactly, case counting.
void RenameImportedAlarmPoint(TAlarmPoint& point, const TAlarmPointDataBase* installed,
                              const TAlarmPointDataBase& edited);
