/*
 * Writes a set of records and its device description into a new compound file under a free name.
 * WriteDownloadedDocument picks names until one can be created, and WriteDocumentFile fills the
 * root streams and two storages that hold the same records, the second with extra streams. Times
 * are computed from the description for device downloads and parsed from texts for history
 * records. A qualifying two-channel device gets a computed third channel; its description is
 * widened only while it is being saved, and the archive code relies on seeing two channels again.
 */
#include "document/DownloadWriter.h"

#include <QFileInfo>
#include <memory>

#include "document/DocumentFormat.h"
#include "document/SegmentTableIo.h"
#include "document/StorageIo.h"
#include "foundation/DateTimeHelpers.h"

namespace {

constexpr BYTE POWER_CHANNEL_TYPE = 10;
constexpr BYTE POWER_SAMPLE_FORMAT = 0x92;
constexpr int kNameTries = 100;

// The limit keeps the channel count within what the description can hold; it is also the stride of
// the value array.
UINT RecordedCount(const CDeviceInfo* info)
{
    return info->m_bRecordChannelCount < MAX_RECORD_CHANNELS ? info->m_bRecordChannelCount : MAX_RECORD_CHANNELS;
}

// Turns record order into channel order: two channels with three records a0 b0 a1 b1 a2 b2 are
// written as a0 a1 a2 b0 b1 b2. Without values, zeros keep the stream's length.
void WriteValues(CIStream& out, const float* values, UINT count, UINT channels)
{
    for (UINT c = 0; c < channels; ++c)
        for (UINT k = 0; k < count; ++k)
            out << (values ? values[static_cast<size_t>(k) * channels + c] : 0.0f);
}

// Writes count times from t on, one addition of the step after another; t ends past the last.
void WriteSteppedTimes(CIStream& out, COleDateTime& t, const COleDateTimeSpan& step, UINT count)
{
    for (UINT k = 0; k < count; ++k) {
        out << t;
        t += step;
    }
}

COleDateTimeSpan RecordStep(const CDeviceInfo* info)
{
    DWORD seconds = info->m_dwRecordInterval;
    COleDateTimeSpan step;
    SecondsToSpan(seconds, step);
    return step;
}

COleDateTime StartOf(const CDeviceInfo* info)
{
    const DateTimeParts& s = info->m_StartTime;
    return COleDateTime(s.Year, s.Month, s.Day, s.Hour, s.Minute, s.Second);
}

// Gives the description its derived third channel while it is saved, then two channels again.
class PowerChannelScope {
public:
    // The cast is unchecked, so active may be true only for an object that passed
    // QualifiesForPowerChannel. The third channel is entered in both channel tables, at index 2,
    // with the range of the first channel.
    PowerChannelScope(CDeviceInfo* info, bool active) : m_info(info), m_active(active)
    {
        if (!m_active)
            return;
        auto* d = static_cast<CDeviceInfo2*>(info);
        d->m_bChannelCount = 3;
        d->m_bRecordChannelCount = 3;
        ChannelInfo& c = d->m_Channels[2];
        c = ChannelInfo();
        c.bChannel = 3;
        c.bRecordIndex = 3;
        c.bType = POWER_CHANNEL_TYPE;
        c.bUnit = d->GetPowerUnit();
        c.bFormat = POWER_SAMPLE_FORMAT;
        c.fRangeLow = d->m_Channels[0].fRangeLow;
        c.fRangeHigh = d->m_Channels[0].fRangeHigh;
        c.nRecord = 1;
        ChannelInfo2& c2 = d->m_Channels2[2];
        c2 = ChannelInfo2();
        c2.bChannel = 3;
        c2.bRecordIndex = 3;
        c2.bType = POWER_CHANNEL_TYPE;
        c2.bUnit = c.bUnit;
        c2.bFormat = POWER_SAMPLE_FORMAT;
        c2.fRangeLow = d->m_Channels2[0].fRangeLow;
        c2.fRangeHigh = d->m_Channels2[0].fRangeHigh;
        c2.nRecord = 1;
    }
    ~PowerChannelScope()
    {
        // Going back to the fixed number 2 is right because qualification requires both counts to
        // be 2. The third entries stay filled but lie beyond the counts.
        if (m_active) {
            m_info->m_bChannelCount = 2;
            m_info->m_bRecordChannelCount = 2;
        }
    }
    PowerChannelScope(const PowerChannelScope&) = delete;
    PowerChannelScope& operator=(const PowerChannelScope&) = delete;

private:
    CDeviceInfo* m_info;
    bool m_active;
};

void WriteDescriptionStreams(IStorage* storage, CDeviceInfo* info, bool power)
{
    UINT kind = dynamic_cast<CDeviceInfo2*>(info) ? DOC_KIND_GEN2 : DOC_KIND_GEN1;
    WithNewStream(storage, DOC_STREAM_SUMMARY, [kind](IStream* s) {
        CIStream out(s);
        out << kind;
        return out.GetState();
    });
    // The scope must end with this function, before the archive is written. With counts of 3,
    // WriteArchiveFromDevice would find the device not qualified, omit the power column and read
    // the two-channel values with a stride of 3.
    PowerChannelScope scope(info, power);
    WithNewStream(storage, DOC_STREAM_CONTENTS, [info](IStream* s) {
        CIStream out(s);
        info->SaveToStream(out);
        return out.GetState();
    });
}

HRESULT WriteArchive(IStream* s, const CDeviceInfo* info, const float* values, UINT count, const CString* times)
{
    return times ? WriteArchiveFromText(s, info, values, count, times)
                 : WriteArchiveFromDevice(s, info, values, count);
}

void WriteStorage(IStorage* root, LPCWSTR name, CDeviceInfo* info, bool power, UINT count, const float* values,
                  const CString* times, bool second)
{
    IStorage* storage = CreateChildStorage(root, name);
    if (!storage)
        return;
    WriteDescriptionStreams(storage, info, power);
    WithNewStream(storage, DOC_STREAM_ARCHIVE,
                  [&](IStream* s) { return WriteArchive(s, info, values, count, times); });
    if (second) {
        if (auto* info2 = dynamic_cast<CDeviceInfo2*>(info)) {
            // The extension is saved under the widened description too, so that it agrees with the
            // Contents stream; the block closes the scope before the segment table is built.
            PowerChannelScope scope(info, power);
            WithNewStream(storage, DOC_STREAM_CONTENTS2, [info2](IStream* s) {
                CIStream out(s);
                info2->SaveExtension(out);
                return out.GetState();
            });
        }
        RecordSegmentTable table;
        info->BuildSegmentTable(&table, nullptr, 0);
        // The table built from the device describes its own recording, not the history records, so
        // its first entry is overwritten. Segment numbers count from 1.
        if (times) {
            // History records: one segment that fits their own count.
            table.nTotal = count;
            table.nSegments = count ? 1 : 0;
            table.aSeg[0].nSegFirst = table.aSeg[0].nSegIndex = table.aSeg[0].nSegBase = 1;
            table.aSeg[0].nSegCount = count;
            // With no records there is no first or last text to read.
            if (count) {
                table.aSeg[0].cDTBegin = ParseRecordTime(times[0]);
                table.aSeg[0].cDTEnd = ParseRecordTime(times[count - 1]);
            }
        }
        WithNewStream(storage, DOC_STREAM_ARCHIVE_V2, [&table](IStream* s) {
            CIStream out(s);
            WriteSegmentTable(out, table);
            return out.GetState();
        });
    }
    storage->Release();
    root->Commit(STGC_DEFAULT);
}

// A new file at target; it never replaces a file of that name, not even one made while
// it is written (STG_E_FILEALREADYEXISTS).
HRESULT WriteDocumentFile(const CString& target, CDeviceInfo* info, UINT count, const float* values,
                          const CString* times)
{
    IStorage* root = nullptr;
    // Without STGM_CREATE the mode goes from 0x1011 to 0x11, and an existing file makes the call
    // fail instead of being replaced.
    const HRESULT created = StgCreateDocfile(target, DOC_CREATE_MODE & ~STGM_CREATE, 0, &root);
    if (FAILED(created) || !root)
        return FAILED(created) ? created : STG_E_WRITEFAULT;
    // History records never get the power channel. The answer is taken before any scope changes
    // the counts it depends on.
    bool power = !times && QualifiesForPowerChannel(info);
    WithNewStream(root, DOC_STREAM_CONTENTS, [](IStream* s) {
        CIStream out(s);
        out << CString(DOC_ROOT_TEXT);
        return out.GetState();
    });
    WithNewStream(root, DOC_STREAM_VERSION, [](IStream* s) {
        CIStream out(s);
        out << DOC_FILE_VERSION;
        return out.GetState();
    });
    WriteStorage(root, DOC_STORAGE_V1, info, power, count, values, times, false);
    WriteStorage(root, DOC_STORAGE_V2, info, power, count, values, times, true);
    return StgReleaseCreated(root);
}

} // namespace

// Needs exactly two channels, both recorded. A null description gives false, since dynamic_cast of
// null is null.
bool QualifiesForPowerChannel(const CDeviceInfo* info)
{
    auto* d = dynamic_cast<const CDeviceInfo2*>(info);
    return d && d->m_Feature.HasPowerChannel() && d->m_bChannelCount == 2 && d->m_bRecordChannelCount == 2;
}

// If "run.a.qvd" exists, "run.a_1.qvd" is tried, then "run.a_2.qvd": only the last suffix is split
// off. The name is not reserved, so the file can still appear before it is created;
// WriteDownloadedDocument deals with that.
CString FreeDocumentName(const CString& path)
{
    QFileInfo info(path.toQString());
    if (!info.exists())
        return path;
    QString base = info.path() + u'/' + info.completeBaseName();
    QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1;; ++n) {
        // One pass: a "%2" in the folder's name must stay as it is.
        QString candidate = QStringLiteral("%1_%2%3").arg(base, QString::number(n), suffix);
        if (!QFileInfo::exists(candidate))
            return CString(candidate);
    }
}

// Missing fields count as 0 and each field is read up to its first non-digit: "2024-3-5 14:07"
// gives 14:07:00, and a date alone gives midnight.
COleDateTime ParseRecordTime(const CString& text)
{
    auto leadingNumber = [](const QString& part) {
        int value = 0;
        for (QChar c : part) {
            // isDigit also accepts digits of other scripts, for which subtracting '0' would give
            // wrong numbers.
            if (!c.isDigit() || c.unicode() > 0x7F)
                break;
            // Once the value has reached 100000, further digits are ignored, so it stays at or
            // below 999999 and cannot overflow.
            value = value < 100000 ? value * 10 + (c.unicode() - u'0') : value;
        }
        return value;
    };
    QString s = text.toQString();
    int blank = s.indexOf(u' ');
    QStringList date = (blank < 0 ? s : s.left(blank)).split(u'-');
    QStringList time = (blank < 0 ? QString() : s.mid(blank + 1)).split(u':');
    auto field = [&](const QStringList& parts, int i) { return i < parts.size() ? leadingNumber(parts[i]) : 0; };
    COleDateTime t;
    t.SetDateTime(field(date, 0), field(date, 1), field(date, 2), field(time, 0), field(time, 1), field(time, 2));
    return t;
}

// The stream holds the count, all times, the values channel by channel, the power column if the
// device qualifies, and the source code last. The description must have its original channel
// counts here.
HRESULT WriteArchiveFromDevice(IStream* stream, const CDeviceInfo* info, const float* values, UINT count)
{
    CIStream out(stream);
    out << count;
    COleDateTimeSpan step = RecordStep(info);
    COleDateTime start = StartOf(info);
    RecordSegmentTable table;
    // Only a manual start can have several segments, each with its own begin; other modes use one
    // even series.
    if (info->m_nStartMode == START_MANUAL)
        info->BuildSegmentTable(&table, nullptr, 0);
    if (info->m_nStartMode == START_MANUAL && table.nSegments > 0) {
        // Exactly count times, whatever the segment list adds up to: records beyond it
        // go on from the last segment.
        UINT left = count;
        COleDateTime t = table.aSeg[0].cDTBegin;
        for (int k = 0; k < table.nSegments && k < MAX_RECORD_SEGMENTS; ++k) {
            // Cut to what is left: with count 10 and segments of 6 and 7, six times come from the
            // first and four from the second. With segments of 4 and 3, the last three times
            // continue after the second segment.
            UINT n = table.aSeg[k].nSegCount < left ? table.aSeg[k].nSegCount : left;
            t = table.aSeg[k].cDTBegin;
            WriteSteppedTimes(out, t, step, n);
            left -= n;
        }
        WriteSteppedTimes(out, t, step, left);
    } else {
        // The first record lies one step after the start: a start at 08:00:00 with 60 seconds
        // gives 08:01:00.
        COleDateTime t = start + step;
        // With 1200 records and a capacity of 1000, the first time moves on by another 200 steps,
        // in that example to 11:21:00. The comparison also keeps the unsigned difference from
        // wrapping.
        if (info->m_dwRecordCount > info->m_dwCapacity)
            t = AddSpanTimes(t, step, info->m_dwRecordCount - info->m_dwCapacity);
        WriteSteppedTimes(out, t, step, count);
    }
    UINT channels = RecordedCount(info);
    WriteValues(out, values, count, channels);
    // Power is the product of a record's two values and the factor: 2.0 and 12.0 with factor 1
    // give 24.0. The fixed stride of 2 holds because qualification demands two recorded channels.
    if (QualifiesForPowerChannel(info)) {
        float factor = static_cast<float>(static_cast<const CDeviceInfo2*>(info)->GetPowerFactor());
        for (UINT k = 0; k < count; ++k)
            out << (values ? values[static_cast<size_t>(k) * 2 + 1] * values[static_cast<size_t>(k) * 2] * factor
                           : 0.0f);
    }
    out << static_cast<UINT>(DOC_SOURCE_DEVICE);
    return out.GetState();
}

// Has the same layout as the device archive but no power column. The array must hold at least
// count texts.
HRESULT WriteArchiveFromText(IStream* stream, const CDeviceInfo* info, const float* values, UINT count,
                             const CString* times)
{
    CIStream out(stream);
    out << count;
    for (UINT k = 0; k < count; ++k)
        out << ParseRecordTime(times[k]);
    WriteValues(out, values, count, RecordedCount(info));
    out << static_cast<UINT>(DOC_SOURCE_HISTORY);
    return out.GetState();
}

CString WriteDownloadedDocument(CDeviceInfo* info, const CString& path, const UINT& count, const float* values,
                                CString* times)
{
    // Takes ownership before the first return, so the texts are freed on every path; the array
    // must come from new[].
    std::unique_ptr<CString[]> ownedTimes(times);
    if (!info)
        return CString();
    // Every attempt asks for a free name again, and the loop ends after 100 so that it cannot run
    // forever. The returned name can differ from path.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const CString target = FreeDocumentName(path);
        const HRESULT hr = WriteDocumentFile(target, info, count, values, times);
        if (SUCCEEDED(hr))
            return target;
        // Another file took the name meanwhile: it stays, and the next free name is tried.
        if (hr != STG_E_FILEALREADYEXISTS)
            break;
    }
    return CString();
}
