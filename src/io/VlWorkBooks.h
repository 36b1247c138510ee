#pragma once

#include "io/VlXlsClasses.h"
#include "io/VlXlsWriteBuilder.h"

#include <cstdint>
#include <span>
#include <string>

// An XLS workbook as a file: the compound file around the BIFF8 "Workbook" stream and the model
// read from it. Sheets at grid level are built on this model.
class TGdStream;

class TVlWorkbook {
public:
    // The metrics measure column widths; they must outlive every load.
    explicit TVlWorkbook(const IGdTextMetrics& metrics) : FModel(metrics) {}

    // Reads an XLS file. Raises EGdError with a clear message when the file cannot be read, is not
    // a compound file, holds an older (BIFF5) workbook, is encrypted or is damaged.
    // The workbook stream's bytes are reported to progress as they are read.
    void LoadFromFile(const std::string& path, IGdProgress* progress = nullptr);
    void LoadFromBytes(std::span<const std::uint8_t> bytes, IGdProgress* progress = nullptr);

    const TXlsWorkbook& Model() const { return FModel; }
    // The model as sheets are read out of it, letting their cell records go.
    TXlsWorkbook& Model() { return FModel; }
    int CharWidth() const { return FModel.CharWidth(); }

    // The builder that fills the model for writing; the first call clears the model and adds the
    // export defaults.
    TXlsWorkbookBuilder& Builder();
    // The compound file with the model's "Workbook" stream, as bytes or into a stream; the model
    // is emptied as it is written.
    std::vector<std::uint8_t> SaveToBytes();
    void SaveToStream(TGdStream& out);

private:
    TXlsWorkbook FModel;
    std::unique_ptr<TXlsWorkbookBuilder> FBuilder;
};
