#pragma once
// Codes of the logger protocol: commands, sub-codes, result codes, frame
// sizes. Constants only (platform/wintypes.h alone), shared with the simulated logger.

#include "platform/wintypes.h"

// Result codes of an exchange.
constexpr BYTE FW_OK = 0;
constexpr BYTE FW_ERR_CHECKSUM = 1;
constexpr BYTE FW_ERR_REPLY = 2;
constexpr BYTE FW_ERR_TIMEOUT = 3;
constexpr BYTE FW_ERR_NAK = 4;
constexpr BYTE FW_ERR_CANCELLED = 5;
constexpr BYTE FW_ERR_COUNT = 6;

// Sub-codes.
constexpr BYTE SUB_READ = 0x55;  // 'U'; in a download: send the next block
constexpr BYTE SUB_WRITE = 0xAA; // in a download: send the same block again
constexpr BYTE SUB_CLEAR = 0x99;

// Command codes.
constexpr BYTE CMD_READ_SEGMENTS = 0x01;
constexpr BYTE CMD_READ_PROPERTY = 0x02;
constexpr BYTE CMD_READ_CHANNEL = 0x03;
constexpr BYTE CMD_READ_NOTES = 0x05;
constexpr BYTE CMD_WRITE_NOTES = 0x05;
constexpr BYTE CMD_READ_RECORD_CONFIG = 0x06;
constexpr BYTE CMD_WRITE_RECORD_CONFIG = 0x06;
constexpr BYTE CMD_READ_ALARM = 0x07;
constexpr BYTE CMD_WRITE_ALARM = 0x07;
constexpr BYTE CMD_STOP = 0x08;
constexpr BYTE CMD_CLEAR = 0x09;
constexpr BYTE CMD_READ_INSTANT = 0x0A;
constexpr BYTE CMD_DOWNLOAD = 0x0B;
constexpr BYTE CMD_READ_CLOCK = 0x0E;
constexpr BYTE CMD_WRITE_CLOCK = 0x0E;
constexpr BYTE CMD_READ_SMS = 0x11;
constexpr BYTE CMD_WRITE_SMS = 0x11;

// Status byte of a write acknowledgement.
constexpr BYTE ACK_ACCEPTED = 0x06;

// Frame shapes.
constexpr int FRAME_HEADER_SIZE = 7;  // letters, address, command, sub-code, length
constexpr int FRAME_OVERHEAD = 8;     // header and checksum
constexpr int BLOCK_OVERHEAD = 10;    // download block: header, block number, length, checksum
constexpr int ACK_REPLY_SIZE = 9;
constexpr int PROPERTY_BLOCK_SIZE = 32;
constexpr int CHANNEL_BLOCK_SIZE = 8;
constexpr int NOTES_BLOCK_SIZE = 80;
constexpr int RECORD_CONFIG_SIZE = 39;
constexpr int RECORD_CONFIG_OUT_SIZE = 23;
constexpr int CLOCK_BLOCK_SIZE = 6;
constexpr int SMS_BLOCK_SIZE = 64;
constexpr int SMS_LONG_REPLY_SIZE = 72;
constexpr int SEGMENT_ENTRY_SIZE = 10;
constexpr int MAX_SEGMENTS = 6;
constexpr int ALARM_RECORD_SIZE_GEN1 = 5;
constexpr int ALARM_RECORD_SIZE_GEN2 = 7;
constexpr int MAX_BLOCK_DATA = 200; // record bytes per download block

// The wake-up sequence "-->", sent without a frame and never answered.
constexpr BYTE WAKEUP_SEQUENCE[3] = {0x2D, 0x2D, 0x3E};
