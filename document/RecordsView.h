#pragma once
// The records list of a logger document: one row per record with its number, its time and
// one column per recorded channel. The table holds nothing of its own: each cell's text is
// made from the document when the table asks for it. Print commands go to the print target.

#include <QAbstractTableModel>
#include <QStringList>

#include "platform/View.h"

class CCorvaneDoc;
class QTableView;

// The cells of a document's records, formatted on demand.
class CRecordsModel : public QAbstractTableModel {
public:
    explicit CRecordsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Builds the column heads and the row count for the document (NULL: empty).
    void SetDocument(const CCorvaneDoc* document);
    // The text of one cell, as the list shows it; empty outside the table.
    CString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CString ValueText(int row, int column) const;

    const CCorvaneDoc* m_pDocument = nullptr;
    QStringList m_heads;
    int m_nRows = 0;
};

class CRecordsView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE CRecordsView();
    ~CRecordsView() override;

    // The window that prints for this view (the chart view of the same frame).
    void SetPrintTarget(HWND target) { m_hPrintTarget = target; }
    HWND GetPrintTarget() const { return m_hPrintTarget; }

    // Builds the columns and sets the row count.
    void OnInitialUpdate() override;
    // The text of a cell, as the list asks for it.
    CString OnGetDispInfo(int row, int column) const { return m_model->CellText(row, column); }

    QTableView* List() const { return m_pList; }
    CRecordsModel* Model() const { return m_model; }

protected:
    void OnDestroy() override;

private:
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnChartOptions();
    void OnUpdatePrintCommand(CCmdUI* ui);
    void ForwardToPrintTarget(UINT id);

    QTableView* m_pList;
    CRecordsModel* m_model;
    HWND m_hPrintTarget = nullptr;
};
