#pragma once
// The project object. While a project exists it owns the version of the file
// being read, which every stream reader consults.

class TVantikString;

// The version text of the file being read (null while no project exists).
extern TVantikString* CurrentFileVersion;

class TMMIProject;
extern TMMIProject* CurrentProject;

class TMMIProject {
  public:
    TMMIProject();
    virtual ~TMMIProject();
    TMMIProject(const TMMIProject&) = delete;
    TMMIProject& operator=(const TMMIProject&) = delete;

    virtual int IsA() const { return 10908; }
};
