#pragma once

#include "core/MacType.h"

#include <QStringList>
#include <memory>
#include <vector>

class TALL;
struct TSettings;

// The radio models the program knows, in the order they were added.
class TMacList {
public:
    void Add(std::unique_ptr<TMacType> model);
    int Count() const { return int(Models.size()); }
    const TMacType* GetItem(int index) const;
    const TMacType* FindByCode(const QString& code) const;
    const TMacType* FindByName(const QString& name) const;
    void FillNames(QStringList& names) const;

private:
    std::vector<std::unique_ptr<TMacType>> Models;
};

// Registers the built-in model and sets the model facts and switches that come with it.
void InitModelCatalogue(TMacList& list, TALL& all, TSettings& settings);
