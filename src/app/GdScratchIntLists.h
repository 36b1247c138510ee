#pragma once

#include "app/GdIntList.h"

#include <memory>

// Two working lists the application's commands share: each is made on first request and comes
// back empty, unsorted and ignoring duplicates on every request. A caller must not hold one across
// a call that requests the same list again.
class TGdScratchIntLists {
public:
    TGdIntList& GetScratchIntList1() { return Fresh(FList1); }
    TGdIntList& GetScratchIntList2() { return Fresh(FList2); }

private:
    static TGdIntList& Fresh(std::unique_ptr<TGdIntList>& List)
    {
        if (!List) List = std::make_unique<TGdIntList>();
        List->Clear();
        List->SetSorted(false);
        List->SetDuplicates(dupIgnore);
        return *List;
    }

    std::unique_ptr<TGdIntList> FList1;
    std::unique_ptr<TGdIntList> FList2;
};
